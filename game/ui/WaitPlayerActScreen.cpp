#include "game/ui/WaitPlayerActScreen.h"

#include "engine/assets/Schema.h"
#include "game/flow/GameManager.h"

namespace Orvane::UI {

void WaitPlayerActScreen::Describe(Engine::Schema<WaitPlayerActScreen>& s) {
  DescribeScreen(s);
  s.Method("OnClickPlayBtn", &WaitPlayerActScreen::OnClickPlayBtn);
}

void WaitPlayerActScreen::OnClickPlayBtn() {
  if (auto* gm = Managers::GameManager::Instance()) gm->m_IsPlayerAct = true;
}

}  // namespace Orvane::UI
