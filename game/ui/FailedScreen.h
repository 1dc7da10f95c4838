#pragma once

#include "engine/assets/SchemaFwd.h"
#include "game/core/GameEvents.h"
#include "game/ui/Screen.h"

namespace Orvane::UI {

// "LEVEL FAILED" with its "TRY AGAIN" button, while the level loop is in its failed stage.
class FailedScreen : public Core::UI::Screen<FailedScreen> {
 public:
  FailedScreen() : Screen(Managers::Events::LevelFail.m_Start, Managers::Events::LevelFail.m_End) {}
  static void Describe(Engine::Schema<FailedScreen>& s);
  // The game manager's state becomes RestartLevel.
  void OnClickRestartBtn();
};

}  // namespace Orvane::UI
