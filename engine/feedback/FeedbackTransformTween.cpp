/*
 * Moves one pose value of a target from a start to an end over time. Initialisation records the
 * rest pose, play fixes both ends and writes the first value, and the frame hook then steps the
 * progress and writes the value for the new time. Stopping leaves the pose where it is, while a
 * reset also writes the rest pose back.
 */
#include "engine/feedback/FeedbackTransformTween.h"

#include "engine/assets/Schema.h"
#include "engine/core/Time.h"

namespace Orvane::Engine {

void FeedbackTransformTween::Describe(Schema<FeedbackTransformTween>& s) {
  s.Inherit<Feedback>();
  s.Field("m_Target", &FeedbackTransformTween::m_Target);
  s.Field("m_Space", &FeedbackTransformTween::m_Space);
  s.Field("m_Mode", &FeedbackTransformTween::m_Mode);
  s.Field("m_From", &FeedbackTransformTween::m_From);
  s.Field("m_To", &FeedbackTransformTween::m_To);
  s.Field("m_Duration", &FeedbackTransformTween::m_Duration).Min(0);
  s.Field("m_Curve", &FeedbackTransformTween::m_Curve);
}

void FeedbackTransformTween::CustomInitialization(SceneObject* owner) {
  m_Progress.Stop();
  SceneObject* target = m_Target.Get();
  m_HasRest = target != nullptr;
  if (!target) {
    if (m_Active) WarnOnce("m_Target", "no target object; the tween does nothing");
    return;
  }
  m_Rest = ReadPose(target->GetTransform(), m_Property, m_Space);
}

void FeedbackTransformTween::CustomPlayFeedback(const Vector3& position, float intensity) {
  SceneObject* target = m_Target.Get();
  if (!target) return;
  switch (m_Mode) {
    case TweenMode::Absolute:
      m_Start = m_From, m_End = m_To;
      break;
    case TweenMode::ToDestination:
      // Reads the pose as it is now, so a replay in mid-tween carries on from the point reached.
      m_Start = ReadPose(target->GetTransform(), m_Property, m_Space), m_End = m_To;
      break;
    case TweenMode::Relative:
      // Both ends are offsets from rest: with rest 5, from 0 and to 2, each play runs from 5 to 7,
      // even if the last one was cut short at 6.
      m_Start = m_Rest + m_From, m_End = m_Rest + m_To;
      break;
  }
  m_Progress.Start(FeedbackDuration(), IsReversed());
  // Apply below shows the first value in this frame; remembering the frame keeps OnFrame from
  // stepping past it before the next one.
  m_StartFrame = Time::FrameCount();
  Apply();
}

void FeedbackTransformTween::OnFrame() {
  if (!m_Progress.IsRunning() || m_StartFrame == Time::FrameCount()) return;
  m_Progress.Step(FeedbackDeltaTime());
  // Also runs after the step that ends the tween, which is what writes the exact final value.
  Apply();
}

void FeedbackTransformTween::Apply() {
  SceneObject* target = m_Target.Get();
  if (!target) return m_Progress.Stop();
  WritePose(target->GetTransform(), m_Property, m_Space,
            TweenValue(m_Start, m_End, m_Curve, m_Progress.NormalizedTime()));
}

void FeedbackTransformTween::CustomStopFeedback(const Vector3& position, float intensity) { m_Progress.Stop(); }

void FeedbackTransformTween::CustomReset() {
  m_Progress.Stop();
  if (SceneObject* target = m_Target.Get(); target && m_HasRest)
    WritePose(target->GetTransform(), m_Property, m_Space, m_Rest);
}

}  // namespace Orvane::Engine
