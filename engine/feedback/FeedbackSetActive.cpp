/*
 * Switches a target object's own active flag when the feedback plays and can put it back on reset.
 * Initialisation records the flag, play works out the new one from the current flag and the play
 * direction, and reset writes the recorded one. Each step looks the target up again, so a missing
 * target is skipped.
 */
#include "engine/feedback/FeedbackSetActive.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"

namespace Orvane::Engine {

bool ApplySwitchChange(SwitchChange change, bool current, bool reversed) {
  switch (change) {
    case SwitchChange::Activate:
      return !reversed;
    case SwitchChange::Deactivate:
      return reversed;
    case SwitchChange::Toggle:
      return !current;
  }
  // Reached only when `change` holds none of the three enumerators; the state then stays as it is.
  return current;
}

void FeedbackSetActive::Describe(Schema<FeedbackSetActive>& s) {
  s.Inherit<Feedback>();
  s.Field("m_Target", &FeedbackSetActive::m_Target);
  s.Field("m_Change", &FeedbackSetActive::m_Change);
  s.Field("m_RestoreOnReset", &FeedbackSetActive::m_RestoreOnReset);
}

void FeedbackSetActive::CustomInitialization(SceneObject* owner) {
  SceneObject* target = m_Target.Get();
  // Cleared when there is no target, so a reset never writes a flag left from an earlier
  // initialisation.
  m_HasInitialState = target != nullptr;
  if (!target) {
    if (m_Active) WarnOnce("m_Target", "no target object; the feedback does nothing");
    return;
  }
  m_InitialState = target->ActiveSelf();
}

void FeedbackSetActive::CustomPlayFeedback(const Vector3& position, float intensity) {
  if (SceneObject* target = m_Target.Get())
    target->SetActive(ApplySwitchChange(m_Change, target->ActiveSelf(), IsReversed()));
}

void FeedbackSetActive::CustomReset() {
  SceneObject* target = m_Target.Get();
  if (target && m_RestoreOnReset && m_HasInitialState) target->SetActive(m_InitialState);
}

}  // namespace Orvane::Engine
