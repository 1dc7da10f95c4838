#pragma once

#include <cstdint>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/feedback/Feedback.h"

namespace Orvane::Feedbacks {

// Animates the local scale of one target. Absolute: each animated axis follows its curve,
// remapped into [RemapCurveZero, RemapCurveOne]; Additive: that value is added to the scale the
// target had when the run began; ToDestination: eases from the current scale to
// DestinationScale. The defaults punch: 1, up to 2.5 at 30 % of 0.2 s, back to 1.
class OrvaneFeedbackScale : public Engine::Feedback {
 public:
  enum class Modes : int32_t { Absolute = 0, Additive = 1, ToDestination = 2 };
  enum class TimeScales : int32_t { Scaled = 0, Unscaled = 1 };

  Modes Mode = Modes::Absolute;
  // Unscaled steps with the unscaled frame time, Scaled with the feedback's own.
  TimeScales TimeScale = TimeScales::Scaled;
  Engine::Ref<Engine::SceneObject> AnimateScaleTarget;
  // Seconds, before the timing's duration multiplier.
  float AnimateScaleDuration = 0.2f;
  // The scales that curve values 0 and 1 map to.
  float RemapCurveZero = 1.0f;
  float RemapCurveOne = 2.0f;
  // Added to every curve value.
  float Offset = 0.0f;
  bool AnimateX = true;
  Engine::AnimationCurve AnimateScaleX = PunchCurve();
  bool AnimateY = true;
  Engine::AnimationCurve AnimateScaleY = PunchCurve();
  bool AnimateZ = true;
  Engine::AnimationCurve AnimateScaleZ = PunchCurve();
  // A new Absolute or Additive run while one is registered.
  bool AllowAdditivePlays = false;
  Engine::Vector3 DestinationScale{0.5f};

  static void Describe(Engine::Schema<OrvaneFeedbackScale>& s);
  float FeedbackDuration() const override { return ApplyTimeMultiplier(AnimateScaleDuration); }
  void SetFeedbackDuration(float seconds) override { AnimateScaleDuration = seconds; }
  void OnDisable() override;

  // An Absolute or Additive run is registered (and blocks another unless additive plays).
  bool IsScaling() const { return ScaleRoutine.IsValid(); }

 protected:
  void CustomInitialization(Engine::SceneObject* owner) override;
  void CustomPlayFeedback(const Engine::Vector3& position, float intensity) override;
  void CustomReset() override;

 private:
  static Engine::AnimationCurve PunchCurve() {
    return Engine::AnimationCurve::Flat({{0.0f, 0.0f}, {0.3f, 1.5f}, {1.0f, 0.0f}});
  }
  Engine::Routine ScaleToDestination();
  Engine::Routine AnimateScale(Engine::Ref<Engine::SceneObject> target, float duration, float remapCurveZero,
                               float remapCurveOne);
  Engine::Vector3 ComputeScale(const Engine::SceneObject& target, float percent, float remapCurveZero,
                               float remapCurveOne) const;
  bool HasCurves() const;
  float StepTime() const;

  Engine::Vector3 InitialScale{1.0f};
  Engine::Vector3 NewScale{1.0f};
  Engine::RoutineHandle ScaleRoutine;
};

}  // namespace Orvane::Feedbacks
