#pragma once

#include "engine/assets/SchemaFwd.h"
#include "game/flow/StateAction.h"

namespace Orvane::LevelLoop {

// Loads the level scene of the current level index and makes it the active scene.
class ActionLevelSetup : public Core::LevelLoop::StateAction {
 public:
  Engine::Routine Action() override;
  static void Describe(Engine::Schema<ActionLevelSetup>&) {}
};

}  // namespace Orvane::LevelLoop
