/*
 * Switches a component's enabled flag once per run and can put back the flag recorded at
 * initialisation. Stopping has no hook here, so the target stays as the last run left it.
 */
#include "engine/feedback/FeedbackEnableComponent.h"

#include "engine/assets/Schema.h"

namespace Orvane::Engine {

void FeedbackEnableComponent::Describe(Schema<FeedbackEnableComponent>& s) {
  s.Inherit<Feedback>();
  s.Field("m_Target", &FeedbackEnableComponent::m_Target);
  s.Field("m_Change", &FeedbackEnableComponent::m_Change);
  s.Field("m_RestoreOnReset", &FeedbackEnableComponent::m_RestoreOnReset);
}

void FeedbackEnableComponent::CustomInitialization(SceneObject* owner) {
  Component* target = m_Target.Get();
  m_HasInitialState = target != nullptr;
  if (!target) {
    if (m_Active) WarnOnce("m_Target", "no target component; the feedback does nothing");
    return;
  }
  m_InitialState = target->IsEnabled();
}

void FeedbackEnableComponent::CustomPlayFeedback(const Vector3& position, float intensity) {
  // Reads the flag at each run, so a repeat works from what the previous run left.
  if (Component* target = m_Target.Get())
    target->SetEnabled(ApplySwitchChange(m_Change, target->IsEnabled(), IsReversed()));
}

void FeedbackEnableComponent::CustomReset() {
  Component* target = m_Target.Get();
  // ResetFeedback calls this for inactive feedbacks too, so they also restore their target.
  if (target && m_RestoreOnReset && m_HasInitialState) target->SetEnabled(m_InitialState);
}

}  // namespace Orvane::Engine
