#pragma once

#include "engine/assets/SchemaFwd.h"
#include "game/flow/StateAction.h"

namespace Orvane::LevelLoop {

// The level is won the moment it is completed: the level index and the loop counter advance,
// the run's coins are banked, the win counts towards the shop's special offers (and its prizes
// are given), and all of it is saved before the completion is reported. Then it holds the
// level-complete screen until that moves on (NextLevel), banking and saving what reaches the
// purse meanwhile. Closing the game on that screen, or a kill, loses nothing: the next start
// opens on the next level with the coins banked once.
class ActionLevelComplete : public Core::LevelLoop::StateAction {
 public:
  Engine::Routine Action() override;
  static void WinLevel();
  static void Describe(Engine::Schema<ActionLevelComplete>&) {}
};

}  // namespace Orvane::LevelLoop
