/*
 * Turns the outcome of a run into the next state of the level loop. The action waits until the
 * game manager's state leaves Finishing, then links the current state to the complete or the fail
 * state; Reset removes the link from the Finish state.
 */
#include "game/flow/ActionLevelFinish.h"

#include "engine/assets/Schema.h"
#include "engine/core/Wait.h"
#include "game/core/GameEvents.h"
#include "game/data/LevelReward.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopStateDB.h"

namespace Orvane::LevelLoop {

using Managers::GameManager;

void ActionLevelFinish::Describe(Engine::Schema<ActionLevelFinish>& s) {
  s.Field("m_CompleteState", &ActionLevelFinish::m_CompleteState);
  s.Field("m_FailState", &ActionLevelFinish::m_FailState);
}

Engine::Routine ActionLevelFinish::Action() {
  GameManager* gm = GameManager::Instance();
  co_await Engine::Wait::While([gm] { return gm->m_State == GameManager::State::Finishing; });
  // The ending run's multiplier, before the level-complete screen counts the coins up.
  if (gm->m_State == GameManager::State::Completed) Data::LevelReward::Pay(GameManager::CurrentLevelIndex());
  // Any outcome but Completed leads to the fail state, not just Failed.
  if (Core::LevelLoop::State* current = gm->m_CurrentLevelState)
    current->m_NextState = gm->m_State == GameManager::State::Completed ? m_CompleteState : m_FailState;
  co_await Engine::Wait::NextFrame();
  gm->m_LastLevelIndex = GameManager::CurrentLevelIndex();
}

void ActionLevelFinish::Reset() {
  // The state is looked up by its name in the database, so this does not depend on which state is
  // current.
  if (LevelLoopStateDB* db = LevelLoopStateDB::Instance())
    if (Core::LevelLoop::State* finish = db->GetItem(Managers::Events::Finish.m_State)) finish->m_NextState = nullptr;
}

}  // namespace Orvane::LevelLoop
