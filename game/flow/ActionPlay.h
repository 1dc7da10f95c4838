#pragma once

#include "engine/assets/SchemaFwd.h"
#include "game/flow/StateAction.h"

namespace Orvane::LevelLoop {

// Starts the run (a fresh coin purse, the level-start report) and waits while it is played.
class ActionPlay : public Core::LevelLoop::StateAction {
 public:
  Engine::Routine Action() override;
  static void Describe(Engine::Schema<ActionPlay>&) {}
};

}  // namespace Orvane::LevelLoop
