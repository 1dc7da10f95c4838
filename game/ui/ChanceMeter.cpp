/*
 * Runs a swinging multiplier meter and pays out its reward at most once per set-up. Setup
 * subscribes to the selector's trigger, readies the buttons and starts the swing; OnFrame then
 * moves the indicator, and each listed zone its selector enters updates m_SelectedMultiplyValue
 * through OnZoneEntered. A press on either button stops the meter and raises that button's signal
 * with the amount. m_IsWorking ties these together: it gates the swing, the zone changes and the
 * payout.
 */
#include "game/ui/ChanceMeter.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/UiText.h"
#include "game/core/CollisionEmitter.h"
#include "game/data/LocalVariables.h"
#include "game/data/RemoteVariables.h"
#include "game/flow/GameManager.h"
#include "game/ui/CoreButton.h"
#include "game/ui/NumberText.h"

namespace Orvane::UI {

using Data::Remote::RemoteVariables;

namespace {
// The meter shows after the level was won, when the saved index already names the next level:
// its reports carry the level just played.
int CompletedLevelNumber() {
  const Managers::GameManager* gm = Managers::GameManager::Instance();
  // The index counts from 0 and the reports from 1, so index 4 is reported as level 5.
  return (gm ? gm->m_LastLevelIndex : Managers::GameManager::CurrentLevelIndex()) + 1;
}
}  // namespace

void ChanceMeter::Multiplier::Describe(Engine::Schema<Multiplier>& s) {
  s.Field("m_Collider", &Multiplier::m_Collider);
  s.Field("m_Value", &Multiplier::m_Value);
}

void ChanceMeter::OnCreate() { NumberText::PrepareGlyphs(); }

void ChanceMeter::Describe(Engine::Schema<ChanceMeter>& s) {
  s.Field("m_Container", &ChanceMeter::m_Container);
  s.Field("m_SelectorCollisionEmitter", &ChanceMeter::m_SelectorCollisionEmitter);
  s.Field("m_Indicator", &ChanceMeter::m_Indicator);
  s.Field("m_StartPos", &ChanceMeter::m_StartPos);
  s.Field("m_EndPos", &ChanceMeter::m_EndPos);
  s.Field("m_OnChangeValueFeedback", &ChanceMeter::m_OnChangeValueFeedback);
  s.Field("m_BtnClaim", &ChanceMeter::m_BtnClaim);
  s.Field("m_BtnCollect", &ChanceMeter::m_BtnCollect);
  s.Field("m_RewardMultiplierText", &ChanceMeter::m_RewardMultiplierText);
  s.Field("m_BonusRewardText", &ChanceMeter::m_BonusRewardText);
  s.Field("m_RewardText", &ChanceMeter::m_RewardText);
  // Also the multiplier in force before the selector enters a zone: with the default 2 and a
  // reward of 100, an immediate claim pays 200.
  s.Field("m_SelectedMultiplyValue", &ChanceMeter::m_SelectedMultiplyValue);
  s.Field("m_Multipliers", &ChanceMeter::m_Multipliers);
  s.Field("m_IndicatorCurve", &ChanceMeter::m_IndicatorCurve);
  s.Field("m_PrettyValue", &ChanceMeter::m_PrettyValue);
  s.Method("OnBtnClickRewardClaim", &ChanceMeter::OnBtnClickRewardClaim);
  s.Method("OnBtnClickRewardCollect", &ChanceMeter::OnBtnClickRewardCollect);
}

float ChanceMeter::IndicatorSpeed() const {
  const RemoteVariables* remote = RemoteVariables::Instance();
  // In sweeps per second, so the fallback of 3 crosses from end to end in a third of a second.
  return remote ? remote->m_Parameters.m_ChanceMeterIndicatorSpeed : 3.0f;
}

void ChanceMeter::SetIndicatorSpeed(float speed) {
  // Writes to the shared remote parameters, not to this meter, so every meter that reads them
  // follows. Without them the call does nothing.
  if (RemoteVariables* remote = RemoteVariables::Instance()) remote->m_Parameters.m_ChanceMeterIndicatorSpeed = speed;
}

float ChanceMeter::BtnCollectShowDelay() const {
  const RemoteVariables* remote = RemoteVariables::Instance();
  return remote ? remote->m_Parameters.m_BtnCollectShowDelay : 3.0f;
}

void ChanceMeter::Subscribe() {
  if (m_Subscribed) return;
  if (Core::CollisionEmitter* emitter = m_SelectorCollisionEmitter.Get()) {
    emitter->onTriggerEnter2D.Add(Core::CollisionEmitter::Trigger2DList::Item::Bind(this, &ChanceMeter::OnZoneEntered));
    // Set only once an emitter was found, so a later Setup tries again if there was none.
    m_Subscribed = true;
  }
}

void ChanceMeter::Unsubscribe() {
  if (!m_Subscribed) return;
  // Cleared even if the emitter is gone, so the next Setup can subscribe afresh.
  m_Subscribed = false;
  if (Core::CollisionEmitter* emitter = m_SelectorCollisionEmitter.Get())
    emitter->onTriggerEnter2D.Remove(
        Core::CollisionEmitter::Trigger2DList::Item::Bind(this, &ChanceMeter::OnZoneEntered));
}

// Enabling the meter again does not resume it: the handler and the swing come back with the next
// Setup.
void ChanceMeter::OnDisable() {
  Unsubscribe();
  m_IsWorking = false;
}

void ChanceMeter::Setup(int64_t _reward) {
  const Data::LocalVariables* local = Data::LocalVariables::Instance();
  // Without local variables the game counts as a prototype: the container is hidden, yet the rest
  // of the set-up still runs.
  const bool prototype = !local || local->m_ProductionType == Data::ProductionType::Prototype;
  if (Engine::SceneObject* container = m_Container.Get()) container->SetActive(!prototype);
  // One zone handler however often the meter is set up.
  Subscribe();
  if (Core::UI::CoreButton* collect = m_BtnCollect.Get()) collect->GetSceneObject().SetActive(false);
  if (Core::UI::CoreButton* claim = m_BtnClaim.Get()) {
    claim->GetSceneObject().SetActive(true);
    claim->SetInteractable(true);
  }
  // Undoes the StopMeter of an earlier round while the button is still hidden, so it takes presses
  // once it appears.
  if (Core::UI::CoreButton* collect = m_BtnCollect.Get()) collect->SetInteractable(true);
  NumberText::Write(m_RewardText.Get(), _reward, m_PrettyValue, "+");
  StartMeter(_reward);
  // A delay of 0 shows the button on the next frame that takes time; a negative one means not
  // counting, so the button stays hidden.
  m_CollectIn = BtnCollectShowDelay();
}

void ChanceMeter::StartMeter(int64_t _reward) {
  m_BaseReward = _reward;
  m_IsWorking = true;
  m_Progress = 0.0f;
  m_Forward = true;
}

void ChanceMeter::StopMeter() {
  m_IsWorking = false;
  // A reward is taken once: both buttons stop taking presses until the next set-up.
  if (Core::UI::CoreButton* claim = m_BtnClaim.Get()) claim->SetInteractable(false);
  if (Core::UI::CoreButton* collect = m_BtnCollect.Get()) collect->SetInteractable(false);
}

void ChanceMeter::PlaceIndicator() {
  Engine::SceneObject* indicator = m_Indicator.Get();
  const Engine::SceneObject* start = m_StartPos.Get();
  const Engine::SceneObject* end = m_EndPos.Get();
  // Without one of the three the indicator stays put, but OnFrame still advances the progress.
  if (!indicator || !start || !end) return;
  const Engine::Vector3 a = start->GetTransform().Position(), b = end->GetTransform().Position();
  Engine::Vector3 p = a + (b - a) * std::clamp(m_Progress, 0.0f, 1.0f);
  // The curve shifts the height only, on top of the straight line between the ends.
  if (m_IndicatorCurve.Length()) p.y += m_IndicatorCurve.Evaluate(m_Progress);
  indicator->GetTransform().SetPosition(p);
}

void ChanceMeter::OnFrame() {
  // Placed ahead of the m_IsWorking test, so the countdown does not depend on the swing. Falling
  // below 0 both shows the button and ends the count.
  if (m_CollectIn >= 0.0f) {
    m_CollectIn -= Engine::Time::DeltaTime();
    if (m_CollectIn < 0.0f)
      if (Core::UI::CoreButton* collect = m_BtnCollect.Get()) collect->GetSceneObject().SetActive(true);
  }
  if (!m_IsWorking) return;
  // The turn is tested before the move, so the sweep overshoots an end by at most one step;
  // the position is clamped, the curve is not.
  if (m_Progress >= 1.0f)
    m_Forward = false;
  else if (m_Progress <= 0.0f)
    m_Forward = true;
  PlaceIndicator();
  const float step = Engine::Time::DeltaTime() * IndicatorSpeed();
  // At speed 3 and 0.02 seconds a frame the step is 0.06: progress goes from 0.96 to 1.02, and the
  // next frame turns and brings it back to 0.96.
  m_Progress += m_Forward ? step : -step;
}

void ChanceMeter::OnZoneEntered(Engine::Collider2D& zone, Engine::SceneObject&) {
  // Matched by the collider's identity: one that is not listed changes nothing, and of two entries
  // sharing a collider the first wins.
  const auto it = std::find_if(m_Multipliers.begin(), m_Multipliers.end(),
                               [&zone](const Multiplier& m) { return m.m_Collider.Get() == &zone; });
  if (it == m_Multipliers.end()) return;
  // Once claimed or collected the reward holds still, whatever the indicator still touches.
  if (!m_IsWorking) return;
  m_SelectedMultiplyValue = it->m_Value;
  NumberText::Write(m_RewardMultiplierText.Get(), m_SelectedMultiplyValue, false);
  NumberText::Write(m_BonusRewardText.Get(), Bonus(), m_PrettyValue, "+");
  if (Engine::FeedbackPlayer* feedback = m_OnChangeValueFeedback.Get()) feedback->PlayFeedbacks();
}

void ChanceMeter::OnBtnClickRewardClaim() {
  // Read before StopMeter clears it, or the signal would never be raised. A press on a stopped
  // meter is still reported but pays nothing.
  const bool working = m_IsWorking;
  Engine::Analytics::Event("btn_rewardcalim_tapped", CompletedLevelNumber());
  StopMeter();
  if (working) onRewardClaimed.Raise(Bonus());
}

void ChanceMeter::OnBtnClickRewardCollect() {
  const bool working = m_IsWorking;
  Engine::Analytics::Event("btn_rewardcollect_tapped", CompletedLevelNumber());
  StopMeter();
  // Pays the base amount whatever zone was reached: with a reward of 250 and a multiplier of 3,
  // collecting gives 250 where claiming gives 750.
  if (working) onRewardCollected.Raise(m_BaseReward);
}

}  // namespace Orvane::UI
