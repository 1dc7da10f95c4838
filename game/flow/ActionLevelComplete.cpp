/*
 * Marks the level completed, then keeps the level loop in this state until other code moves
 * m_State away from Completed.
 */
#include "game/flow/ActionLevelComplete.h"

#include "engine/core/Wait.h"
#include "game/flow/GameManager.h"

namespace Orvane::LevelLoop {

using Managers::GameManager;

Engine::Routine ActionLevelComplete::Action() {
  GameManager* gm = GameManager::Instance();
  gm->m_State = GameManager::State::Completed;
  co_await Engine::Wait::While([gm] { return gm->m_State == GameManager::State::Completed; });
}

}  // namespace Orvane::LevelLoop
