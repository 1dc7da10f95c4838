#pragma once

#include "engine/assets/Schema.h"
#include "game/flow/StateAction.h"

namespace Orvane::LevelLoop {

// Loads the level scene of the current level index and makes it the active scene. A level that
// fails to load is passed over for the next one (logged with the reason); only after
// MAX_SKIPPED_LEVELS in a row, or when the debug scene fails, does the game give up.
class ActionLevelSetup : public Core::LevelLoop::StateAction {
 public:
  static constexpr int MAX_SKIPPED_LEVELS = 10;

  Engine::Routine Action() override;
  static void Describe(Engine::Schema<ActionLevelSetup>&) {}
};

}  // namespace Orvane::LevelLoop
