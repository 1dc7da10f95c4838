#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderQuality.h"
#include "game/core/SingletonComponent.h"

namespace Orvane::Managers {

// Shows the frame counter and lets the debug panel open (F1) when the remote configuration asks
// for them, sets the render quality and frame rate, jumps to a level for testing, and answers
// the platform's low-memory warning.
class PerformanceManager : public Core::Utilities::SingletonComponent<PerformanceManager> {
 public:
  Engine::Ref<Engine::SceneObject> m_FPSCounter;
  Engine::Ref<Engine::SceneObject> m_DebugConsole;

  void Setup();
  // Draws at the quality the player chose in the settings (m_Quality) or, while they leave it
  // to the game, at the remote parameter's: a fixed level, or the automatic one, which starts
  // where it last stepped to (m_AutoQuality) and keeps that in the settings as it steps. The
  // remote target frame rate is the window's limit and the automatic level's frame budget.
  // Nothing without a window.
  static void ApplyQuality();
  // The quality level and whether it adapts, for the player's setting `chosen` (-1: left to the
  // game), the remote parameter `remote` (-1: automatic) and the level the automatic quality
  // last reached.
  struct QualityChoice {
    Engine::QualityLevel m_Level;
    bool m_Automatic;
  };
  static QualityChoice ChooseQuality(int32_t chosen, int32_t remote, int32_t lastAutomatic);
  // Restarts the game at the 1-based level number `level` (numbers below 1 count as 1).
  void LoadLevel(int level);

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(Engine::Schema<PerformanceManager>& s);

 private:
  void OnLowMemory();
  int m_LowMemoryListener = 0;
  int m_QualityListener = 0;
};

}  // namespace Orvane::Managers
