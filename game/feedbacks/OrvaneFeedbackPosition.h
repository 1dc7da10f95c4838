#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/assets/SceneEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/feedback/Feedback.h"
#include "game/core/CallbackList.h"
#include "game/feedbacks/FeedbackRandom.h"

namespace Orvane::Engine {
class RectTransform;
}

namespace Orvane::Feedbacks {

// Moves one or more targets: from A to B along an easing curve, along per-axis wobble curves,
// to a destination taken at play time, or between random points. The targets start one after
// another, AnimateDurationBetweenTargets apart, and each start is reported (OnObjReached).
// Each play runs as a routine on this component, each target's move as one more; routine
// frames are pooled, so plays allocate nothing once every kind of move has run.
class OrvaneFeedbackPosition : public Engine::Feedback {
 public:
  // Which position is read and written; RectTransform is an interface object's anchored
  // position (z reads 0 and is ignored when written).
  enum class Spaces : int32_t { World = 0, Local = 1, RectTransform = 2 };
  enum class Modes : int32_t { AtoB = 0, AlongCurve = 1, ToDestination = 2, RandomDestination = 3, RandomAtoB = 4 };
  enum class TimeScales : int32_t { Scaled = 0, Unscaled = 1 };

  std::vector<Engine::Ref<Engine::SceneObject>> AnimatePositionTargets;
  Modes Mode = Modes::AtoB;
  // Unscaled steps the moves with the unscaled frame time, Scaled with the feedback's own.
  TimeScales TimeScale = TimeScales::Scaled;
  Spaces Space = Spaces::World;
  // Seconds per move, before the timing's duration multiplier.
  float AnimatePositionDuration = 0.2f;
  // Seconds between the starts of consecutive targets.
  float AnimateDurationBetweenTargets = 0.2f;
  // Easing of every mode but AlongCurve.
  Engine::AnimationCurve AnimatePositionCurve =
      Engine::AnimationCurve::Flat({{0.0f, 0.0f}, {0.1f, 0.05f}, {0.9f, 0.95f}, {1.0f, 1.0f}});
  // The offsets that curve values 0 and 1 map to (AlongCurve).
  float RemapCurveZero = 0.0f;
  float RemapCurveOne = 1.0f;
  bool AnimateX = false;
  Engine::AnimationCurve AnimatePositionCurveX = WobbleCurve();
  bool AnimateY = false;
  Engine::AnimationCurve AnimatePositionCurveY = WobbleCurve();
  bool AnimateZ = false;
  Engine::AnimationCurve AnimatePositionCurveZ = WobbleCurve();
  // A new move of a target while one of the same kind runs (AtoB, AlongCurve, RandomAtoB).
  bool AllowAdditivePlays = false;
  bool SetInactiveOnFinish = false;
  // Reset puts every target back to its stored start.
  bool ResetPositionOnFinish = false;
  // Destinations and curve offsets are added to the start (never for AtoB's destination).
  bool RelativePosition = true;
  // Start of AtoB and AlongCurve; zero means each target's own position.
  Engine::Vector3 InitialPosition{0.0f};
  Engine::Vector3 DestinationPosition{1.0f};
  // Bounds of the random points, per axis, both included.
  Engine::Vector3 MinPosition{1.0f};
  Engine::Vector3 MaxPosition{1.0f};
  // When set, InitialPosition and DestinationPosition are read from them at initialisation;
  // ToDestination reads its destination from DestinationPositionTransform at every play.
  Engine::Ref<Engine::SceneObject> InitialPositionTransform;
  Engine::Ref<Engine::SceneObject> DestinationPositionTransform;
  // Once per target and play, after the gap that follows that target's start.
  Engine::SceneEvent OnObjReached;
  // The same moments, for code.
  Core::CallbackList<> OnObjReachedAction;

  static void Describe(Engine::Schema<OrvaneFeedbackPosition>& s);
  float FeedbackDuration() const override { return ApplyTimeMultiplier(AnimatePositionDuration); }
  void SetFeedbackDuration(float seconds) override { AnimatePositionDuration = seconds; }
  void OnDisable() override;

  // Fills each target's start (nothing for ToDestination); initialisation runs it.
  void DeterminePositions();
  Engine::Vector3 GetPosition(Engine::SceneObject* target) const;
  void SetPosition(size_t index, const Engine::Vector3& position);
  // The last position computed for target `index`.
  const Engine::Vector3& NewPosition(size_t index) const { return NewPositions[index]; }

 protected:
  void CustomInitialization(Engine::SceneObject* owner) override;
  void CustomPlayFeedback(const Engine::Vector3& position, float intensity) override;
  void CustomReset() override;

 private:
  static Engine::AnimationCurve WobbleCurve() {
    return Engine::AnimationCurve::Flat({{0.0f, 0.0f}, {0.3f, 1.0f}, {0.6f, -1.0f}, {1.0f, 0.0f}});
  }
  Engine::Routine DoAnimate(float intensity);
  void Animate(size_t index, float intensity);
  Engine::Routine MoveFromTo(size_t index, Engine::Vector3 pointA, Engine::Vector3 pointB, float duration);
  Engine::Routine MoveAlongCurve(size_t index, Engine::Vector3 initialPosition, float duration,
                                 float intensityMultiplier);
  void ComputeNewCurvePosition(size_t index, const Engine::Vector3& initialPosition, float percent,
                               float intensityMultiplier);
  // Ends a move: the last point, the active state, the guard cleared.
  void FinishMove(size_t index);
  float StepTime() const;
  Engine::Vector3 RandomPoint() const;
  Engine::SceneObject* Target(size_t index) const;

  std::vector<Engine::Vector3> NewPositions;
  std::vector<Engine::Ref<Engine::RectTransform>> RectTransforms;
  std::vector<Engine::Vector3> InitialPositions;
  std::vector<Engine::Vector3> DestinationPositions;
  std::vector<Engine::RoutineHandle> MoveRoutines;
  mutable FeedbackRandom m_Random;
};

}  // namespace Orvane::Feedbacks
