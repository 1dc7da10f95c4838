/*
 * Moves scene objects over time by writing their position once per frame from coroutines. A play
 * starts DoAnimate, which walks the targets and calls Animate for each; Animate chooses the end
 * points by mode and starts MoveFromTo or MoveAlongCurve. The per-target arrays are sized at
 * initialisation and share the index of AnimatePositionTargets, so initialisation has to come
 * before a play. MoveRoutines holds the guard that keeps a second move of the same target out
 * until FinishMove or OnDisable clears it. Positions are read and written through GetPosition and
 * SetPosition, which apply the chosen space.
 */
#include "game/feedbacks/OrvaneFeedbackPosition.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/ui/RectTransform.h"

namespace Orvane::Feedbacks {

using Engine::Vector3;

void OrvaneFeedbackPosition::Describe(Engine::Schema<OrvaneFeedbackPosition>& s) {
  s.Inherit<Engine::Feedback>();
  s.Field("AnimatePositionTargets", &OrvaneFeedbackPosition::AnimatePositionTargets);
  s.Field("Mode", &OrvaneFeedbackPosition::Mode);
  s.Field("TimeScale", &OrvaneFeedbackPosition::TimeScale);
  s.Field("Space", &OrvaneFeedbackPosition::Space);
  s.Field("AnimatePositionDuration", &OrvaneFeedbackPosition::AnimatePositionDuration).Min(0);
  s.Field("AnimateDurationBetweenTargets", &OrvaneFeedbackPosition::AnimateDurationBetweenTargets).Min(0);
  s.Field("AnimatePositionCurve", &OrvaneFeedbackPosition::AnimatePositionCurve);
  s.Field("RemapCurveZero", &OrvaneFeedbackPosition::RemapCurveZero);
  s.Field("RemapCurveOne", &OrvaneFeedbackPosition::RemapCurveOne);
  s.Field("AnimateX", &OrvaneFeedbackPosition::AnimateX);
  s.Field("AnimatePositionCurveX", &OrvaneFeedbackPosition::AnimatePositionCurveX);
  s.Field("AnimateY", &OrvaneFeedbackPosition::AnimateY);
  s.Field("AnimatePositionCurveY", &OrvaneFeedbackPosition::AnimatePositionCurveY);
  s.Field("AnimateZ", &OrvaneFeedbackPosition::AnimateZ);
  s.Field("AnimatePositionCurveZ", &OrvaneFeedbackPosition::AnimatePositionCurveZ);
  s.Field("AllowAdditivePlays", &OrvaneFeedbackPosition::AllowAdditivePlays);
  s.Field("SetInactiveOnFinish", &OrvaneFeedbackPosition::SetInactiveOnFinish);
  s.Field("ResetPositionOnFinish", &OrvaneFeedbackPosition::ResetPositionOnFinish);
  s.Field("RelativePosition", &OrvaneFeedbackPosition::RelativePosition);
  s.Field("InitialPosition", &OrvaneFeedbackPosition::InitialPosition);
  s.Field("DestinationPosition", &OrvaneFeedbackPosition::DestinationPosition);
  s.Field("MinPosition", &OrvaneFeedbackPosition::MinPosition);
  s.Field("MaxPosition", &OrvaneFeedbackPosition::MaxPosition);
  s.Field("InitialPositionTransform", &OrvaneFeedbackPosition::InitialPositionTransform);
  s.Field("DestinationPositionTransform", &OrvaneFeedbackPosition::DestinationPositionTransform);
  s.Field("OnObjReached", &OrvaneFeedbackPosition::OnObjReached);
}

void OrvaneFeedbackPosition::CustomInitialization(Engine::SceneObject* owner) {
  m_Random.Seed(GetSceneObject());
  const size_t count = AnimatePositionTargets.size();
  // The arrays are sized before the active check, so later plays and resets index them in bounds
  // even when the feedback is inactive here.
  NewPositions.assign(count, Vector3(0.0f));
  RectTransforms.assign(count, {});
  InitialPositions.assign(count, Vector3(0.0f));
  DestinationPositions.assign(count, Vector3(0.0f));
  MoveRoutines.assign(count, {});
  if (!m_Active) return;
  if (count == 0) {
    WarnOnce("AnimatePositionTargets", "no target to move; the feedback does nothing");
    return;
  }
  // Only SetPosition uses these cached references; GetPosition looks the component up on each
  // call.
  if (Space == Spaces::RectTransform)
    for (size_t i = 0; i < count; ++i)
      if (Engine::SceneObject* target = Target(i)) RectTransforms[i] = target->Get<Engine::RectTransform>();
  DeterminePositions();
}

void OrvaneFeedbackPosition::DeterminePositions() {
  // Animate reads the start of a ToDestination move when it is played, so there is nothing to
  // store yet.
  if (Mode == Modes::ToDestination) return;
  // Overwrites the public fields with a snapshot in the chosen space. An AtoB move does not follow
  // these transforms if they move afterwards.
  if (Engine::SceneObject* from = InitialPositionTransform.Get()) InitialPosition = GetPosition(from);
  if (Engine::SceneObject* to = DestinationPositionTransform.Get()) DestinationPosition = GetPosition(to);
  // A zero start can never be absolute: it stands for each target's own position.
  const bool own = glm::dot(InitialPosition, InitialPosition) < 1e-10f;
  // The zero test is on the squared length, so 1e-10 means a length of 0.00001. A start of (0, 0,
  // 0.001) has a squared length of 1e-6 and is used as an absolute position.
  for (size_t i = 0; i < InitialPositions.size(); ++i)
    InitialPositions[i] = own ? GetPosition(Target(i)) : InitialPosition;
}

void OrvaneFeedbackPosition::CustomPlayFeedback(const Vector3& position, float intensity) {
  // The sizes differ when initialisation has not run or the target list has changed length since;
  // playing then would index the arrays wrongly.
  if (AnimatePositionTargets.empty() || MoveRoutines.size() != AnimatePositionTargets.size()) return;
  const Engine::FeedbackPlayer* player = Player();
  // A component that is not active and enabled still plays if its player has m_PlayOnEnable set.
  if (!IsActiveAndEnabled() && !(player && player->m_PlayOnEnable)) return;
  StartRoutine(DoAnimate(intensity));
}

Engine::Routine OrvaneFeedbackPosition::DoAnimate(float intensity) {
  const size_t count = AnimatePositionTargets.size();
  for (size_t i = 0; i < count; ++i) {
    // The target is switched on before its move starts, which also undoes a SetInactiveOnFinish
    // from an earlier play.
    if (Engine::SceneObject* target = Target(i)) target->SetActive(true);
    Animate(i, intensity);
    // With three targets and a gap of 0.2 s, the moves start at about 0, 0.2 and 0.4 s and the
    // callbacks come at about 0.2, 0.4 and 0.6 s, however long the moves take. With one target or
    // no gap there is no wait, and the callbacks run right after the start.
    if (AnimateDurationBetweenTargets > 0.0f && count > 1)
      co_await Engine::Wait::Seconds(AnimateDurationBetweenTargets);
    OnObjReachedAction.Invoke();
    OnObjReached.Invoke();
  }
}

void OrvaneFeedbackPosition::Animate(size_t index, float intensity) {
  if (index >= MoveRoutines.size() || !Target(index)) return;
  // The two destination modes are left out: they start a new move on every play and do not
  // register a handle.
  const bool guarded = Mode == Modes::AtoB || Mode == Modes::AlongCurve || Mode == Modes::RandomAtoB;
  if (guarded && !AllowAdditivePlays && MoveRoutines[index].IsValid()) return;
  // Read once per move and passed on, so changing the duration affects later moves only.
  const float duration = FeedbackDuration();
  Engine::RoutineHandle handle;
  switch (Mode) {
    case Modes::AtoB:
      handle = StartRoutine(MoveFromTo(index, InitialPositions[index], DestinationPosition, duration));
      break;
    case Modes::AlongCurve:
      handle = StartRoutine(MoveAlongCurve(index, InitialPositions[index], duration, intensity));
      break;
    case Modes::ToDestination: {
      // The start is where the target stands now, so relative plays add up: with an offset of 1 on
      // an axis, the first play goes from 0 to 1 and the next from 1 to 2. Storing it makes a
      // reset return to the start of the latest play.
      const Vector3 start = GetPosition(Target(index));
      InitialPositions[index] = start;
      DestinationPositions[index] = RelativePosition ? start + DestinationPosition : DestinationPosition;
      // A set transform wins over DestinationPosition, and its position is taken as absolute even
      // when RelativePosition is on.
      if (Engine::SceneObject* to = DestinationPositionTransform.Get()) DestinationPositions[index] = GetPosition(to);
      StartRoutine(MoveFromTo(index, start, DestinationPositions[index], duration));
      return;
    }
    case Modes::RandomDestination: {
      const Vector3 start = GetPosition(Target(index));
      InitialPositions[index] = start;
      DestinationPositions[index] = RelativePosition ? start + RandomPoint() : RandomPoint();
      StartRoutine(MoveFromTo(index, start, DestinationPositions[index], duration));
      return;
    }
    case Modes::RandomAtoB: {
      // Both ends are drawn anew on every play. Neither is stored, so a reset goes back to the
      // start found at initialisation.
      const Vector3 from = RandomPoint();
      handle = StartRoutine(MoveFromTo(index, from, RandomPoint(), duration));
      break;
    }
  }
  // Every move waits a frame at least, so its handle is live here; the move clears it as it ends.
  if (handle.IsRunning()) MoveRoutines[index] = handle;
}

float OrvaneFeedbackPosition::StepTime() const {
  return TimeScale == TimeScales::Unscaled ? Engine::Time::UnscaledDeltaTime() : FeedbackDeltaTime();
}

// The points are taken by value because the coroutine outlives the call that started it. Reversed
// play keeps both points and runs the journey from duration down to 0, so the curve is read
// backwards.
Engine::Routine OrvaneFeedbackPosition::MoveFromTo(size_t index, Vector3 pointA, Vector3 pointB, float duration) {
  const bool reversed = IsReversed();
  float journey = reversed ? duration : 0.0f;
  while (journey >= 0.0f && journey <= duration) {
    // A zero duration still enters the loop once, and 1 is used in place of a division by zero.
    // Otherwise a journey of 0.05 s out of 0.2 s gives 0.25.
    const float percent = duration > 0.0f ? std::clamp(journey / duration, 0.0f, 1.0f) : 1.0f;
    // The curve's value is not clamped: an easing curve may overshoot on purpose.
    NewPositions[index] = pointA + (pointB - pointA) * AnimatePositionCurve.Evaluate(percent);
    SetPosition(index, NewPositions[index]);
    // Advancing by the frame time before waiting means a frame time of zero, as in a paused game,
    // holds the move where it is.
    journey += reversed ? -StepTime() : StepTime();
    co_await Engine::Wait::NextFrame();
  }
  // The last step usually jumps past the end of the range, so the end point is written exactly. It
  // does not go through the curve: a curve ending at 0.9 still lands on pointB.
  NewPositions[index] = reversed ? pointA : pointB;
  SetPosition(index, NewPositions[index]);
  // The guard is cleared before the last wait, so a new move of this target can start in the same
  // frame.
  FinishMove(index);
  co_await Engine::Wait::NextFrame();
}

Engine::Routine OrvaneFeedbackPosition::MoveAlongCurve(size_t index, Vector3 initialPosition, float duration,
                                                       float intensityMultiplier) {
  const bool reversed = IsReversed();
  float journey = reversed ? duration : 0.0f;
  while (journey >= 0.0f && journey <= duration) {
    const float percent = duration > 0.0f ? std::clamp(journey / duration, 0.0f, 1.0f) : 1.0f;
    ComputeNewCurvePosition(index, initialPosition, percent, intensityMultiplier);
    journey += reversed ? -StepTime() : StepTime();
    co_await Engine::Wait::NextFrame();
  }
  // Unlike MoveFromTo, the end comes from the curves. The default curve is 0 at both ends, so a
  // relative move with RemapCurveZero at 0 finishes where it began.
  ComputeNewCurvePosition(index, initialPosition, FinalNormalizedTime(), intensityMultiplier);
  FinishMove(index);
  co_await Engine::Wait::NextFrame();
}

// Maps each animated axis' curve value to an offset and writes the position. With a remap of 0 to
// 1, an intensity of 2 and a curve value of -1, the offset is 0 + (-1) * 2 = -2; a relative move
// from 5 then gives 3.
void OrvaneFeedbackPosition::ComputeNewCurvePosition(size_t index, const Vector3& initialPosition, float percent,
                                                     float intensityMultiplier) {
  const float lo = RemapCurveZero * intensityMultiplier;
  const float hi = RemapCurveOne * intensityMultiplier;
  const bool animate[3] = {AnimateX, AnimateY, AnimateZ};
  const Engine::AnimationCurve* curves[3] = {&AnimatePositionCurveX, &AnimatePositionCurveY, &AnimatePositionCurveZ};
  // Axes that are not animated keep the move's start value, so anything else moving the target
  // along them is overwritten each frame.
  Vector3 result = initialPosition;
  for (int axis = 0; axis < 3; ++axis) {
    if (!animate[axis]) continue;
    const float offset = lo + curves[axis]->Evaluate(percent) * (hi - lo);
    result[axis] = RelativePosition ? initialPosition[axis] + offset : offset;
  }
  NewPositions[index] = result;
  SetPosition(index, result);
}

void OrvaneFeedbackPosition::FinishMove(size_t index) {
  // SetActive is called only if the state has to change: an active target is switched off when
  // SetInactiveOnFinish is set, and an inactive one is switched on when it is not. The guard below
  // is cleared even if the target is gone.
  if (Engine::SceneObject* target = Target(index); target && target->ActiveSelf() == SetInactiveOnFinish)
    target->SetActive(!SetInactiveOnFinish);
  if (index < MoveRoutines.size()) MoveRoutines[index] = {};
}

void OrvaneFeedbackPosition::CustomReset() {
  // The stored start is the latest play's for the two destination modes, and the one from
  // DeterminePositions for the others.
  if (!ResetPositionOnFinish) return;
  for (size_t i = 0; i < InitialPositions.size(); ++i) SetPosition(i, InitialPositions[i]);
}

void OrvaneFeedbackPosition::OnDisable() {
  // The routines end with the component anyway; what they guarded is free again.
  std::fill(MoveRoutines.begin(), MoveRoutines.end(), Engine::RoutineHandle{});
}

Vector3 OrvaneFeedbackPosition::GetPosition(Engine::SceneObject* target) const {
  // DeterminePositions passes Target(i) unchecked, so an empty reference has to be accepted here;
  // it counts as zero.
  if (!target) return Vector3(0.0f);
  switch (Space) {
    case Spaces::World:
      return target->GetTransform().Position();
    case Spaces::Local:
      return target->GetTransform().LocalPosition();
    case Spaces::RectTransform:
      if (const auto* rect = target->Get<Engine::RectTransform>())
        return Vector3(rect->m_AnchoredPosition.x, rect->m_AnchoredPosition.y, 0.0f);
      return Vector3(0.0f);
  }
  return Vector3(0.0f);
}

void OrvaneFeedbackPosition::SetPosition(size_t index, const Vector3& position) {
  Engine::SceneObject* target = Target(index);
  if (!target) return;
  switch (Space) {
    case Spaces::World:
      target->GetTransform().SetPosition(position);
      break;
    case Spaces::Local:
      target->GetTransform().SetLocalPosition(position);
      break;
    case Spaces::RectTransform:
      // Without a cached RectTransform the write is dropped; there is no fallback to the ordinary
      // transform.
      if (index < RectTransforms.size())
        if (Engine::RectTransform* rect = RectTransforms[index].Get())
          rect->m_AnchoredPosition = Engine::Vector2(position.x, position.y);
      break;
  }
}

// Draws each axis on its own, so points fill the box between the two bounds. With both bounds at
// their default of 1 the result is (1, 1, 1).
Vector3 OrvaneFeedbackPosition::RandomPoint() const {
  return Vector3(m_Random.Range(MinPosition.x, MaxPosition.x), m_Random.Range(MinPosition.y, MaxPosition.y),
                 m_Random.Range(MinPosition.z, MaxPosition.z));
}

// Gives null both for an index past the list and for an empty reference, so callers test one
// thing. DoAnimate depends on this if the list shrinks during its waits.
Engine::SceneObject* OrvaneFeedbackPosition::Target(size_t index) const {
  return index < AnimatePositionTargets.size() ? AnimatePositionTargets[index].Get() : nullptr;
}

}  // namespace Orvane::Feedbacks
