#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Ref.h"
#include "game/core/GameEvents.h"
#include "game/ui/Screen.h"

namespace Orvane::Engine {
class Slider;
}

namespace Orvane::UI {

// The loading splash: shown when a level is cleared away, hidden once the next one is set up;
// its slider follows the game manager's load progress. Unless m_ShowEveryLoad, only the first
// load after start-up shows it.
class SplashScreen : public Core::UI::Screen<SplashScreen> {
 public:
  Engine::Ref<Engine::Slider> m_LoadingSlider;
  bool m_ShowEveryLoad = false;

  SplashScreen() : Screen(Managers::Events::LevelClear.m_Start, Managers::Events::LevelSetup.m_End) {}
  static void Describe(Engine::Schema<SplashScreen>& s);
  void OnFrame() override;
  void Show() override;
  void Hide() override;

 private:
  int32_t m_ShowCount = 0;
};

}  // namespace Orvane::UI
