#pragma once

#include "engine/assets/SchemaFwd.h"
#include "game/flow/StateAction.h"

namespace Orvane::LevelLoop {

// Unloads the level scene of the last cycle (the third loaded scene).
class ActionLevelClear : public Core::LevelLoop::StateAction {
 public:
  Engine::Routine Action() override;
  static void Describe(Engine::Schema<ActionLevelClear>&) {}
};

}  // namespace Orvane::LevelLoop
