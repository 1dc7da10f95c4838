#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "game/flow/StateAction.h"

namespace Orvane::Managers {
class GameManager;
}

namespace Orvane::LevelLoop {

// Loads the level scene of the current level index and makes it the active scene. A level that
// fails to load (a faulty layout) is passed over for the next one, logged with the reason; only
// after MAX_SKIPPED_LEVELS in a row, or when the debug scene fails, does the game give up. A scene
// that is no level (LevelManager::WhyNotALevel) is unloaded and skipped with a warning, the level
// index moving on to the next of the play order; when no scene ahead is a level, the game fails
// with the reason.
class ActionLevelSetup : public Core::LevelLoop::StateAction {
 public:
  static constexpr int MAX_SKIPPED_LEVELS = 10;

  Engine::Routine Action() override;
  static void Describe(Engine::Schema<ActionLevelSetup>&) {}

 private:
  // Moves to the next level after `skipped` skips in a row; false (and the game fails, the level
  // index back at `first`) when none can come.
  bool SkipLevel(Managers::GameManager& gm, size_t skipped, int32_t first);
};

}  // namespace Orvane::LevelLoop
