#include "app/Autoplay.h"

#include "engine/core/Time.h"
#include "game/flow/ActionWaitTapToPlay.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopStateDB.h"

namespace Orvane::App {

using Managers::GameManager;

namespace {
// How long the bot plays a level before it ends it through the game manager.
constexpr double PLAY_SECONDS = 3.0;
}  // namespace

void Autoplay::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  switch (gm->m_State) {
    case GameManager::State::WaitingTapToPlay:
      if (auto* db = LevelLoop::LevelLoopStateDB::Instance())
        if (auto* state = db->GetItem("WaitTapToPlay"))
          if (auto* action = dynamic_cast<LevelLoop::ActionWaitTapToPlay*>(state->m_Action))
            action->m_IsTapToPlayPassed = true;
      break;
    case GameManager::State::WaitingPlayerAct:
      gm->m_IsPlayerAct = true;
      break;
    case GameManager::State::Playing:
      if (m_PlayStartedAt < 0.0) m_PlayStartedAt = Engine::Time::GameTimeD();
      if (Engine::Time::GameTimeD() - m_PlayStartedAt >= PLAY_SECONDS) {
        m_PlayStartedAt = -1.0;
        gm->CompleteLevel();
      }
      break;
    case GameManager::State::Completed:
      gm->NextLevel();
      break;
    case GameManager::State::Failed:
      gm->RestartLevel();
      break;
    default:
      break;
  }
}

}  // namespace Orvane::App
