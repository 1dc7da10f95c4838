#include "game/flow/ActionWaitTapToPlay.h"

#include "engine/assets/Schema.h"
#include "engine/core/Wait.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopStateDB.h"

namespace Orvane::LevelLoop {

using Managers::GameManager;

void ActionWaitTapToPlay::Describe(Engine::Schema<ActionWaitTapToPlay>& s) {
  s.Field("m_IsActiveEveryLoop", &ActionWaitTapToPlay::m_IsActiveEveryLoop);
  s.Field("m_IsTapToPlayPassed", &ActionWaitTapToPlay::m_IsTapToPlayPassed);
}

static void PointLevelSetupAt(const char* next) {
  LevelLoopStateDB* db = LevelLoopStateDB::Instance();
  if (!db) return;
  if (Core::LevelLoop::State* setup = db->GetItem("LevelSetup")) setup->m_NextState = db->GetItem(next);
}

Engine::Routine ActionWaitTapToPlay::Action() {
  GameManager::Instance()->m_State = GameManager::State::WaitingTapToPlay;
  co_await Engine::Wait::Until([this] { return m_IsTapToPlayPassed; });
  if (m_IsActiveEveryLoop)
    Reset();
  else
    PointLevelSetupAt("WaitPlayerAct");
}

void ActionWaitTapToPlay::Reset() {
  m_IsTapToPlayPassed = false;
  PointLevelSetupAt("WaitTapToPlay");
}

}  // namespace Orvane::LevelLoop
