#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Ref.h"
#include "game/core/SingletonComponent.h"

namespace Orvane::Managers {

// Shows the frame counter and lets the debug panel open (F1) when the remote configuration asks
// for them, jumps to a level for testing, and answers the platform's low-memory warning.
class PerformanceManager : public Core::Utilities::SingletonComponent<PerformanceManager> {
 public:
  Engine::Ref<Engine::SceneObject> m_FPSCounter;
  Engine::Ref<Engine::SceneObject> m_DebugConsole;

  void Setup();
  // Restarts the game at the 1-based level number `level` (numbers below 1 count as 1).
  void LoadLevel(int level);

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(Engine::Schema<PerformanceManager>& s);

 private:
  void OnLowMemory();
  int m_LowMemoryListener = 0;
};

}  // namespace Orvane::Managers
