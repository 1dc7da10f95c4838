/*
 * Turns a finger going down into the start of the run. The touch listener lives from enable to
 * disable, and an accepted press goes through OnClickPlayBtn(), which only raises a flag on the
 * game manager. PressPoint() gives a place inside the same area that OnFingerDown() tests.
 */
#include "game/ui/WaitPlayerActScreen.h"

#include "engine/assets/Schema.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/input/Finger.h"
#include "engine/input/Touch.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"

namespace Orvane::UI {

using Managers::GameManager;

void WaitPlayerActScreen::Describe(Engine::Schema<WaitPlayerActScreen>& s) {
  DescribeScreen(s);
  s.Field("m_PlayArea", &WaitPlayerActScreen::m_PlayArea);
  s.Field("m_PressFeedback", &WaitPlayerActScreen::m_PressFeedback);
  s.Method("OnClickPlayBtn", &WaitPlayerActScreen::OnClickPlayBtn);
}

void WaitPlayerActScreen::OnEnable() {
  Screen::OnEnable();
  m_FingerDownListener = Engine::Touch::OnFingerDown().Add([this](Engine::Finger& f) { OnFingerDown(f); });
}

void WaitPlayerActScreen::OnDisable() {
  Screen::OnDisable();
  // The listener captures this screen, so it must not outlive the enabled period.
  Engine::Touch::OnFingerDown().Remove(m_FingerDownListener);
}

void WaitPlayerActScreen::OnClickPlayBtn() {
  if (auto* gm = GameManager::Instance()) gm->m_IsPlayerAct = true;
}

void WaitPlayerActScreen::OnFingerDown(Engine::Finger& finger) {
  // The interface has claimed its fingers by now: one on a button is the button's.
  if (finger.m_StartedOverUi || m_State != State::Shown) return;
  GameManager* gm = GameManager::Instance();
  // Once the flag is up, a second finger neither starts the run again nor replays the feedback.
  if (!gm || gm->m_State != GameManager::State::WaitingPlayerAct || gm->m_IsPlayerAct) return;
  Engine::RectTransform* area = m_PlayArea.Get();
  // Without a play area, a press anywhere off the interface counts.
  if (area && !Engine::PointerRouter::IsOver(*area, finger.m_ScreenPosition)) return;
  OnClickPlayBtn();
  if (Engine::FeedbackPlayer* feedback = m_PressFeedback.Get()) feedback->PlayFeedbacks();
}

Engine::Vector2 WaitPlayerActScreen::PressPoint() const {
  Engine::RectTransform* area = m_PlayArea.Get();
  // The fallback uses the same fractions of the whole screen: 1080 by 1920 gives (540, 576).
  if (!area)
    return {static_cast<float>(Engine::Screen::Width()) * 0.5f, static_cast<float>(Engine::Screen::Height()) * 0.3f};
  return Engine::PointerRouter::LocalToScreen(*area, {0.5f, 0.3f});
}

}  // namespace Orvane::UI
