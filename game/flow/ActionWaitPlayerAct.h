#pragma once

#include "engine/assets/SchemaFwd.h"
#include "game/flow/StateAction.h"

namespace Orvane::LevelLoop {

// Waits until the player has acted (the game manager's m_IsPlayerAct), when the stage is active.
class ActionWaitPlayerAct : public Core::LevelLoop::StateAction {
 public:
  bool m_IsActive = false;
  Engine::Routine Action() override;
  static void Describe(Engine::Schema<ActionWaitPlayerAct>& s);
};

}  // namespace Orvane::LevelLoop
