#pragma once

#include "engine/assets/SchemaFwd.h"
#include "game/core/GameEvents.h"
#include "game/ui/Screen.h"

namespace Orvane::UI {

// "HOLD AND DRAG": shown while the level loop waits for the player to act before play.
class WaitPlayerActScreen : public Core::UI::Screen<WaitPlayerActScreen> {
 public:
  WaitPlayerActScreen() : Screen(Managers::Events::WaitPlayerAct.m_Start, Managers::Events::WaitPlayerAct.m_End) {}
  static void Describe(Engine::Schema<WaitPlayerActScreen>& s);
  // The player acted: the game manager's m_IsPlayerAct.
  void OnClickPlayBtn();
};

}  // namespace Orvane::UI
