/*
 * Carries a reward to its receiver once: Announce applies its effect at the start, a routine flies
 * the object over, and Buff reports the arrival.
 */
#include "game/shooting/Reward.h"

#include <cmath>
#include <numbers>

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextTarget.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"

namespace Orvane::RunnerGenerator {

void Reward::Describe(Engine::Schema<Reward>& s) {
  s.Field("m_TypeString", &Reward::m_TypeString);
  s.Field("m_Color", &Reward::m_Color);
  s.Field("m_TypeText", &Reward::m_TypeText);
  s.Field("m_Container", &Reward::m_Container);
}

void Reward::OnStart() { UpdateLabels(); }

void Reward::UpdateLabels() {
  if (auto* text = dynamic_cast<Engine::TextTarget*>(m_TypeText.Get())) text->SetText(m_TypeString);
}

void Reward::GiveReward(IRewardReceiver& receiver) {
  if (m_Given) return;
  // Set before Announce, so a call made from inside it cannot give the reward twice.
  m_Given = true;
  Announce(receiver);
  StartRoutine(IE_Reward(Engine::Ref<Engine::Component>(&receiver.ReceiverComponent())));
}

Engine::Routine Reward::IE_Reward(Engine::Ref<Engine::Component> receiver) {
  const Engine::Vector3 start = GetTransform().Position();
  const Engine::Vector3 up(0.0f, 1.0f, 0.0f);
  float t = 0.0f;
  while (t <= 1.0f) {
    // Looked up again each frame, since the receiver may be destroyed between waits; the flight
    // then stops where it is.
    auto* target = dynamic_cast<IRewardReceiver*>(receiver.Get());
    if (!target) co_return;
    const Engine::Vector3 end = target->RewardTarget();
    // The lift is blended along with the path: at t = 0.5, h is 10 and the reward is 5 above the
    // straight line.
    const float h = FLIGHT_HEIGHT * std::sin(t * std::numbers::pi_v<float>);
    GetTransform().SetPosition(start + ((end + up * h) - start) * std::clamp(t, 0.0f, 1.0f));
    t += Engine::Time::DeltaTime() / FLIGHT_SECONDS;
    co_await Engine::Wait::NextFrame();
  }
  if (Engine::SceneObject* body = m_Container.Get()) body->SetActive(false);
  if (auto* target = dynamic_cast<IRewardReceiver*>(receiver.Get())) target->Buff(*this);
}

}  // namespace Orvane::RunnerGenerator
