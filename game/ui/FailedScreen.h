#pragma once

#include "engine/assets/SchemaFwd.h"
#include "game/ui/Screen.h"

namespace Orvane::UI {

// "LEVEL FAILED" with its "TRY AGAIN" button, while the level loop is in its failed stage.
class FailedScreen : public Core::UI::Screen<FailedScreen> {
 public:
  FailedScreen() : Screen("LevelFailStart", "LevelFailEnd") {}
  static void Describe(Engine::Schema<FailedScreen>& s);
  // The game manager's state becomes RestartLevel.
  void OnClickRestartBtn();
};

}  // namespace Orvane::UI
