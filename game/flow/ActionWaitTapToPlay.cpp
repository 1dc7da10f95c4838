/*
 * Stops the level loop until m_IsTapToPlayPassed is set, then settles through LevelSetup's
 * next-state link whether later levels stop here too.
 */
#include "game/flow/ActionWaitTapToPlay.h"

#include "engine/assets/Schema.h"
#include "engine/core/Wait.h"
#include "game/core/GameEvents.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopStateDB.h"

namespace Orvane::LevelLoop {

using Managers::GameManager;

void ActionWaitTapToPlay::Describe(Engine::Schema<ActionWaitTapToPlay>& s) {
  s.Field("m_IsActiveEveryLoop", &ActionWaitTapToPlay::m_IsActiveEveryLoop);
  s.Field("m_IsTapToPlayPassed", &ActionWaitTapToPlay::m_IsTapToPlayPassed);
}

// Rewrites the link on the state itself, so the change lasts until the next call.
static void PointLevelSetupAt(std::string_view next) {
  LevelLoopStateDB* db = LevelLoopStateDB::Instance();
  if (!db) return;
  if (Core::LevelLoop::State* setup = db->GetItem(Managers::Events::LevelSetup.m_State))
    setup->m_NextState = db->GetItem(next);
}

Engine::Routine ActionWaitTapToPlay::Action() {
  GameManager::Instance()->m_State = GameManager::State::WaitingTapToPlay;
  co_await Engine::Wait::Until([this] { return m_IsTapToPlayPassed; });
  // With a single tap the flag stays true and LevelSetup leads past this stage; otherwise both are
  // put back for the next level.
  if (m_IsActiveEveryLoop)
    Reset();
  else
    PointLevelSetupAt(Managers::Events::WaitPlayerAct.m_State);
}

void ActionWaitTapToPlay::Reset() {
  m_IsTapToPlayPassed = false;
  PointLevelSetupAt(Managers::Events::WaitTapToPlay.m_State);
}

}  // namespace Orvane::LevelLoop
