/*
 * Turns a finger going down into the answer the current stage waits for, by setting a flag or
 * calling the game manager. Attach keeps the listener's number, which Detach needs to remove it;
 * the answering is static, so it also works without a tap.
 */
#include "app/TapThrough.h"

#include "engine/input/Finger.h"
#include "engine/input/Touch.h"
#include "game/flow/ActionWaitTapToPlay.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopStateDB.h"

namespace Orvane::App {

using Managers::GameManager;

void TapThrough::Attach() {
  m_Listener = Engine::Touch::OnFingerDown().Add([](Engine::Finger&) { AnswerWaitingStage(); });
}

void TapThrough::Detach() { Engine::Touch::OnFingerDown().Remove(m_Listener); }

void TapThrough::AnswerWaitingStage() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  switch (gm->m_State) {
    case GameManager::State::WaitingTapToPlay:
      // If the state, its action or the expected action type is absent, the tap does nothing.
      if (auto* db = LevelLoop::LevelLoopStateDB::Instance())
        if (auto* state = db->GetItem("WaitTapToPlay"))
          if (auto* action = dynamic_cast<LevelLoop::ActionWaitTapToPlay*>(state->m_Action))
            action->m_IsTapToPlayPassed = true;
      break;
    case GameManager::State::WaitingPlayerAct:
      gm->m_IsPlayerAct = true;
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
