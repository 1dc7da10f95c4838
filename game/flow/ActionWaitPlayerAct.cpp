/*
 * Holds the level loop until the game manager's flag is raised; an inactive stage ends at once and
 * touches neither the state nor the flag.
 */
#include "game/flow/ActionWaitPlayerAct.h"

#include "engine/assets/Schema.h"
#include "engine/core/Wait.h"
#include "game/flow/GameManager.h"

namespace Orvane::LevelLoop {

using Managers::GameManager;

void ActionWaitPlayerAct::Describe(Engine::Schema<ActionWaitPlayerAct>& s) {
  s.Field("m_IsActive", &ActionWaitPlayerAct::m_IsActive);
}

Engine::Routine ActionWaitPlayerAct::Action() {
  if (!m_IsActive) co_return;
  GameManager* gm = GameManager::Instance();
  gm->m_State = GameManager::State::WaitingPlayerAct;
  co_await Engine::Wait::Until([gm] { return gm->m_IsPlayerAct; });
  // Left true, the flag would let the next wait through without a new act.
  gm->m_IsPlayerAct = false;
}

}  // namespace Orvane::LevelLoop
