/*
 * Passes a press of the play button to the level loop by setting a flag on the waiting stage's
 * action, leaving the change of stage to the loop.
 */
#include "game/ui/TapToPlayScreen.h"

#include "engine/assets/Schema.h"
#include "engine/services/Analytics.h"
#include "game/core/GameEvents.h"
#include "game/flow/ActionWaitTapToPlay.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopStateDB.h"

namespace Orvane::UI {

void TapToPlayScreen::Describe(Engine::Schema<TapToPlayScreen>& s) {
  DescribeScreen(s);
  s.Method("OnClickPlayBtn", &TapToPlayScreen::OnClickPlayBtn);
}

void TapToPlayScreen::OnClickPlayBtn() {
  // Adds 1 to the zero-based level index, so the first level is reported as 1.
  Engine::Analytics::Event("btn_taptoplay_tapped", Managers::GameManager::CurrentLevelIndex() + 1);
  if (auto* db = LevelLoop::LevelLoopStateDB::Instance())
    if (auto* state = db->GetItem(Managers::Events::WaitTapToPlay.m_State))
      if (auto* action = dynamic_cast<LevelLoop::ActionWaitTapToPlay*>(state->m_Action))
        action->m_IsTapToPlayPassed = true;
}

}  // namespace Orvane::UI
