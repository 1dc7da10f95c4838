/*
 * Animates the local scale of one object from a coroutine that writes it once per frame. A play
 * starts ScaleToDestination or AnimateScale depending on the mode. InitialScale is shared by both:
 * it is taken at initialisation and again as a run starts, and serves as the base of Additive, the
 * start of the easing and the value a reset restores. ScaleRoutine registers AnimateScale runs
 * only and, unless additive plays are allowed, keeps new runs out until it is cleared.
 */
#include "game/feedbacks/OrvaneFeedbackScale.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/feedback/FeedbackPlayer.h"

namespace Orvane::Feedbacks {

using Engine::Vector3;

namespace {
// The value is not clamped, so curves may go past the range: 1.5 between 1 and 2 gives 1 + 1.5 * 1
// = 2.5.
float Remap(float value, float lo, float hi) { return lo + value * (hi - lo); }
}  // namespace

void OrvaneFeedbackScale::Describe(Engine::Schema<OrvaneFeedbackScale>& s) {
  s.Inherit<Engine::Feedback>();
  s.Field("Mode", &OrvaneFeedbackScale::Mode);
  s.Field("TimeScale", &OrvaneFeedbackScale::TimeScale);
  s.Field("AnimateScaleTarget", &OrvaneFeedbackScale::AnimateScaleTarget);
  s.Field("AnimateScaleDuration", &OrvaneFeedbackScale::AnimateScaleDuration).Min(0);
  s.Field("RemapCurveZero", &OrvaneFeedbackScale::RemapCurveZero);
  s.Field("RemapCurveOne", &OrvaneFeedbackScale::RemapCurveOne);
  s.Field("Offset", &OrvaneFeedbackScale::Offset);
  s.Field("AnimateX", &OrvaneFeedbackScale::AnimateX);
  s.Field("AnimateScaleX", &OrvaneFeedbackScale::AnimateScaleX);
  s.Field("AnimateY", &OrvaneFeedbackScale::AnimateY);
  s.Field("AnimateScaleY", &OrvaneFeedbackScale::AnimateScaleY);
  s.Field("AnimateZ", &OrvaneFeedbackScale::AnimateZ);
  s.Field("AnimateScaleZ", &OrvaneFeedbackScale::AnimateScaleZ);
  s.Field("AllowAdditivePlays", &OrvaneFeedbackScale::AllowAdditivePlays);
  s.Field("DestinationScale", &OrvaneFeedbackScale::DestinationScale);
}

void OrvaneFeedbackScale::CustomInitialization(Engine::SceneObject* owner) {
  if (!m_Active) return;
  // Taken here as well as at each run, so a reset before the first play restores the real scale
  // instead of the default 1.
  if (Engine::SceneObject* target = AnimateScaleTarget.Get())
    InitialScale = target->GetTransform().LocalScale();
  else
    WarnOnce("AnimateScaleTarget", "no target to scale; the feedback does nothing");
}

void OrvaneFeedbackScale::CustomPlayFeedback(const Vector3& position, float intensity) {
  if (!AnimateScaleTarget.Get()) return;
  const Engine::FeedbackPlayer* player = Player();
  if (!IsActiveAndEnabled() && !(player && player->m_PlayOnEnable)) return;
  if (Mode == Modes::ToDestination) {
    // The handle is not stored, so a ToDestination run is held back by a registered Absolute or
    // Additive run but not by another of its own kind.
    if (AllowAdditivePlays || !ScaleRoutine.IsValid()) StartRoutine(ScaleToDestination());
    return;
  }
  if (!AllowAdditivePlays && ScaleRoutine.IsValid()) return;
  // Intensity scales both ends of the remap, so it changes the resting scale as well as the peak.
  // At 0.5 the default range of 1 to 2 becomes 0.5 to 1, and the punch peaks at 0.5 + 1.5 * 0.5 =
  // 1.25.
  const Engine::RoutineHandle handle = StartRoutine(
      AnimateScale(AnimateScaleTarget, FeedbackDuration(), intensity * RemapCurveZero, intensity * RemapCurveOne));
  // A run that changed nothing has ended already and registers nothing.
  if (handle.IsRunning()) ScaleRoutine = handle;
}

// Asks for keys on all three curves, including those of axes that are not animated; one empty
// curve makes a run end before it changes anything.
bool OrvaneFeedbackScale::HasCurves() const {
  return AnimateScaleX.Length() > 0 && AnimateScaleY.Length() > 0 && AnimateScaleZ.Length() > 0;
}

float OrvaneFeedbackScale::StepTime() const {
  return TimeScale == TimeScales::Unscaled ? Engine::Time::UnscaledDeltaTime() : FeedbackDeltaTime();
}

Vector3 OrvaneFeedbackScale::ComputeScale(const Engine::SceneObject& target, float percent, float remapCurveZero,
                                          float remapCurveOne) const {
  const bool animate[3] = {AnimateX, AnimateY, AnimateZ};
  const Engine::AnimationCurve* curves[3] = {&AnimateScaleX, &AnimateScaleY, &AnimateScaleZ};
  // Starting from the current scale leaves axes that are not animated to whatever else sets them.
  Vector3 scale = target.GetTransform().LocalScale();
  for (int axis = 0; axis < 3; ++axis) {
    if (!animate[axis]) continue;
    // Offset is added before the remap, so its effect grows with the range: 0.5 shifts the result
    // by 1 when the range is 1 to 3.
    float value = Remap(curves[axis]->Evaluate(percent) + Offset, remapCurveZero, remapCurveOne);
    // With an initial scale of 2 and a remapped value of 2.5, the axis becomes 4.5.
    if (Mode == Modes::Additive) value += InitialScale[axis];
    scale[axis] = value;
  }
  return scale;
}

Engine::Routine OrvaneFeedbackScale::AnimateScale(Engine::Ref<Engine::SceneObject> target, float duration,
                                                  float remapCurveZero, float remapCurveOne) {
  // Ending here on a zero duration avoids the division below and leaves the scale untouched.
  if (!target.Get() || !HasCurves() || duration == 0.0f) co_return;
  const bool reversed = IsReversed();
  float journey = reversed ? duration : 0.0f;
  // The field is shared, so with additive plays a run started on top of another takes the scale of
  // that moment as the base for both.
  InitialScale = target.Get()->GetTransform().LocalScale();
  while (journey >= 0.0f && journey <= duration) {
    // Looked up again every frame, because the target may be destroyed while the routine waits.
    Engine::SceneObject* object = target.Get();
    if (!object) break;
    const float percent = std::clamp(journey / duration, 0.0f, 1.0f);
    object->GetTransform().SetLocalScale(ComputeScale(*object, percent, remapCurveZero, remapCurveOne));
    journey += reversed ? -StepTime() : StepTime();
    co_await Engine::Wait::NextFrame();
  }
  if (Engine::SceneObject* object = target.Get())
    object->GetTransform().SetLocalScale(ComputeScale(*object, FinalNormalizedTime(), remapCurveZero, remapCurveOne));
  // Cleared before the last wait, so a new run can register in this same frame.
  ScaleRoutine = {};
  co_await Engine::Wait::NextFrame();
}

Engine::Routine OrvaneFeedbackScale::ScaleToDestination() {
  if (!AnimateScaleTarget.Get() || !HasCurves() || FeedbackDuration() == 0.0f) co_return;
  const bool reversed = IsReversed();
  float journey = reversed ? FeedbackDuration() : 0.0f;
  // NewScale starts as the current scale so that axes the loop skips keep their value.
  InitialScale = NewScale = AnimateScaleTarget.Get()->GetTransform().LocalScale();
  const bool animate[3] = {AnimateX, AnimateY, AnimateZ};
  const Engine::AnimationCurve* curves[3] = {&AnimateScaleX, &AnimateScaleY, &AnimateScaleZ};
  // The duration is read anew every frame: a caller may stretch a run under way.
  while (journey >= 0.0f && journey <= FeedbackDuration()) {
    Engine::SceneObject* object = AnimateScaleTarget.Get();
    // The duration can drop to zero between frames, so it is checked again before dividing by it.
    if (!object || FeedbackDuration() <= 0.0f) break;
    const float percent = std::clamp(journey / FeedbackDuration(), 0.0f, 1.0f);
    for (int axis = 0; axis < 3; ++axis) {
      if (!animate[axis]) continue;
      // The curve value plus Offset sets how far the axis has gone. From 1 to 0.5 with a curve
      // value of 0.5 this gives 0.75, which a remap of 0 to 1 passes on unchanged.
      const float eased = InitialScale[axis] +
                          (DestinationScale[axis] - InitialScale[axis]) * (curves[axis]->Evaluate(percent) + Offset);
      NewScale[axis] = Remap(eased, RemapCurveZero, RemapCurveOne);
    }
    object->GetTransform().SetLocalScale(NewScale);
    journey += reversed ? -StepTime() : StepTime();
    co_await Engine::Wait::NextFrame();
  }
  // The end value is written directly, without curve or remap, and covers all three axes.
  if (Engine::SceneObject* object = AnimateScaleTarget.Get())
    object->GetTransform().SetLocalScale(reversed ? InitialScale : DestinationScale);
  ScaleRoutine = {};
  co_await Engine::Wait::NextFrame();
}

void OrvaneFeedbackScale::CustomReset() {
  if (Engine::SceneObject* target = AnimateScaleTarget.Get()) target->GetTransform().SetLocalScale(InitialScale);
}

// A run cut off by disabling does not reach the line that clears its handle, so the guard is
// released here.
void OrvaneFeedbackScale::OnDisable() { ScaleRoutine = {}; }

}  // namespace Orvane::Feedbacks
