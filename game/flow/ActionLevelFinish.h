#pragma once

#include "engine/assets/SchemaFwd.h"
#include "game/flow/State.h"
#include "game/flow/StateAction.h"

namespace Orvane::LevelLoop {

// Waits for the outcome of the run and chains the complete or the fail state; a completed level
// is paid its ending multiplier first (Data::LevelReward).
class ActionLevelFinish : public Core::LevelLoop::StateAction {
 public:
  Core::LevelLoop::State* m_CompleteState = nullptr;
  Core::LevelLoop::State* m_FailState = nullptr;
  Engine::Routine Action() override;
  // The "Finish" state has no next state until its action has chosen one.
  void Reset() override;
  static void Describe(Engine::Schema<ActionLevelFinish>& s);
};

}  // namespace Orvane::LevelLoop
