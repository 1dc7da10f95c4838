/*
 * Keeps a container on screen for a set time: Show() zeroes a timer and activates it, and
 * OnFrame() deactivates it once the timer reaches m_HideDelay.
 */
#include "game/ui/RewardedStatePopUp.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Orvane::UI {

void RewardedStatePopUp::Describe(Engine::Schema<RewardedStatePopUp>& s) {
  s.Field("m_Container", &RewardedStatePopUp::m_Container);
  s.Field("m_HideDelay", &RewardedStatePopUp::m_HideDelay).Min(0);
  s.Method("Show", &RewardedStatePopUp::Show);
}

void RewardedStatePopUp::Show() {
  m_Time = 0.0f;
  if (Engine::SceneObject* container = m_Container.Get()) container->SetActive(true);
}

void RewardedStatePopUp::OnFrame() {
  m_Time += Engine::Time::DeltaTime();
  Engine::SceneObject* container = m_Container.Get();
  // The timer also runs without Show(), so a container that starts active is hidden too.
  if (m_Time >= m_HideDelay && container && container->ActiveSelf()) container->SetActive(false);
}

}  // namespace Orvane::UI
