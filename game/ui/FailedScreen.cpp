/*
 * Binds the restart button's scene call to the game manager's RestartLevel; without a manager the
 * click does nothing.
 */
#include "game/ui/FailedScreen.h"

#include "engine/assets/Schema.h"
#include "game/flow/GameManager.h"

namespace Orvane::UI {

void FailedScreen::Describe(Engine::Schema<FailedScreen>& s) {
  DescribeScreen(s);
  s.Method("OnClickRestartBtn", &FailedScreen::OnClickRestartBtn);
}

void FailedScreen::OnClickRestartBtn() {
  if (auto* gm = Managers::GameManager::Instance()) gm->RestartLevel();
}

}  // namespace Orvane::UI
