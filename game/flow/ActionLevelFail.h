#pragma once

#include "engine/assets/SchemaFwd.h"
#include "game/flow/StateAction.h"

namespace Orvane::LevelLoop {

// Reports the failure and holds the failed level until the player restarts it.
class ActionLevelFail : public Core::LevelLoop::StateAction {
 public:
  Engine::Routine Action() override;
  static void Describe(Engine::Schema<ActionLevelFail>&) {}
};

}  // namespace Orvane::LevelLoop
