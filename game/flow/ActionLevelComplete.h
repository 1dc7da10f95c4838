#pragma once

#include "engine/assets/SchemaFwd.h"
#include "game/flow/StateAction.h"

namespace Orvane::LevelLoop {

// Holds the completed level until the level-complete screen moves on (NextLevel).
class ActionLevelComplete : public Core::LevelLoop::StateAction {
 public:
  Engine::Routine Action() override;
  static void Describe(Engine::Schema<ActionLevelComplete>&) {}
};

}  // namespace Orvane::LevelLoop
