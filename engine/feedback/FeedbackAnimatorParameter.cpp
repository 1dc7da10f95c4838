/*
 * Writes one animator parameter per run, choosing the setter by m_Type. Initialisation checks that
 * the target and the parameter exist and records the parameter's value; m_HasInitial tells
 * CustomReset whether there is a recorded value to write back. Stopping withdraws a trigger but
 * leaves the other types at the value the run gave them.
 */
#include "engine/feedback/FeedbackAnimatorParameter.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Schema.h"

namespace Orvane::Engine {

void FeedbackAnimatorParameter::Describe(Schema<FeedbackAnimatorParameter>& s) {
  s.Inherit<Feedback>();
  s.Field("m_Target", &FeedbackAnimatorParameter::m_Target);
  s.Field("m_Parameter", &FeedbackAnimatorParameter::m_Parameter);
  s.Field("m_Type", &FeedbackAnimatorParameter::m_Type);
  s.Field("m_FloatValue", &FeedbackAnimatorParameter::m_FloatValue);
  s.Field("m_IntValue", &FeedbackAnimatorParameter::m_IntValue);
  s.Field("m_BoolValue", &FeedbackAnimatorParameter::m_BoolValue);
  s.Field("m_ScaleByIntensity", &FeedbackAnimatorParameter::m_ScaleByIntensity);
  s.Field("m_RestoreOnReset", &FeedbackAnimatorParameter::m_RestoreOnReset);
}

void FeedbackAnimatorParameter::CustomInitialization(SceneObject* owner) {
  Animator* target = m_Target.Get();
  // Cleared first, so initialising again without a usable target or parameter cannot leave an
  // older value to be restored.
  m_HasInitial = false;
  if (!target) {
    // An inactive feedback never plays, so its missing target is not worth a warning.
    if (m_Active) WarnOnce("m_Target", "no target animator; the feedback does nothing");
    return;
  }
  // Asked of the controller: the animator binds it only when it is first created or used.
  const AnimatorController* controller = target->Controller();
  if (!controller || controller->FindParameter(m_Parameter) < 0) {
    if (m_Active) WarnOnce("m_Parameter", "the animator has no parameter \"" + m_Parameter + "\"");
    return;
  }
  // Only the member matching m_Type is filled, and CustomReset reads by the same type, so m_Type
  // should stay unchanged between the two.
  switch (m_Type) {
    case AnimatorParameterType::Float:
      m_InitialFloat = target->GetFloat(m_Parameter);
      break;
    case AnimatorParameterType::Int:
      m_InitialInt = target->GetInteger(m_Parameter);
      break;
    case AnimatorParameterType::Bool:
      m_InitialBool = target->GetBool(m_Parameter);
      break;
    // A trigger has no value to record, and CustomReset skips it likewise.
    case AnimatorParameterType::Trigger:
      break;
  }
  m_HasInitial = true;
}

void FeedbackAnimatorParameter::CustomPlayFeedback(const Vector3& position, float intensity) {
  Animator* target = m_Target.Get();
  if (!target) return;
  switch (m_Type) {
    case AnimatorParameterType::Float:
      // With scaling, a value of 2 at intensity 0.5 sets 1; the intensity already includes the
      // timing's multiplier. Integers and bools ignore it.
      target->SetFloat(m_Parameter, m_ScaleByIntensity ? m_FloatValue * intensity : m_FloatValue);
      break;
    case AnimatorParameterType::Int:
      target->SetInteger(m_Parameter, m_IntValue);
      break;
    case AnimatorParameterType::Bool:
      target->SetBool(m_Parameter, IsReversed() ? !m_BoolValue : m_BoolValue);
      break;
    case AnimatorParameterType::Trigger:
      // The direction was fixed when the play began, so every repeat of that play sets or resets
      // alike.
      if (IsReversed())
        target->ResetTrigger(m_Parameter);
      else
        target->SetTrigger(m_Parameter);
      break;
  }
}

void FeedbackAnimatorParameter::CustomStopFeedback(const Vector3& position, float intensity) {
  if (Animator* target = m_Target.Get(); target && m_Type == AnimatorParameterType::Trigger)
    target->ResetTrigger(m_Parameter);
}

void FeedbackAnimatorParameter::CustomReset() {
  Animator* target = m_Target.Get();
  // Needs a recorded value as well as the option: without one, the members' defaults would be
  // written to the animator.
  if (!target || !m_RestoreOnReset || !m_HasInitial) return;
  switch (m_Type) {
    case AnimatorParameterType::Float:
      target->SetFloat(m_Parameter, m_InitialFloat);
      break;
    case AnimatorParameterType::Int:
      target->SetInteger(m_Parameter, m_InitialInt);
      break;
    case AnimatorParameterType::Bool:
      target->SetBool(m_Parameter, m_InitialBool);
      break;
    case AnimatorParameterType::Trigger:
      break;
  }
}

}  // namespace Orvane::Engine
