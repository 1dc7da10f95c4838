#pragma once

#include <cstdint>

#include "engine/animation/AnimationCurve.h"
#include "engine/feedback/Feedback.h"
#include "engine/feedback/TransformTween.h"

namespace Orvane::Engine {

// Where a transform tween starts and ends.
enum class TweenMode : int32_t {
  // From m_From to m_To.
  Absolute = 0,
  // From the value at play time to m_To.
  ToDestination = 1,
  // From rest + m_From to rest + m_To, rest being the value at initialisation (so repeated
  // plays do not drift).
  Relative = 2
};

// Base of the feedbacks that tween one pose value of a target (FeedbackTweenPosition,
// FeedbackTweenRotation, FeedbackTweenScale). Each run tweens over m_Duration seconds of the
// feedback's clock along m_Curve (in reverse from the end back to the start); the tween is
// stepped by this component's own frame hook, so a play allocates nothing. Reset puts the
// target back to its value at initialisation; a new run restarts the tween.
class FeedbackTransformTween : public Feedback {
 public:
  Ref<SceneObject> m_Target;
  // World or local pose (a world scale is the lossy scale).
  TweenSpace m_Space = TweenSpace::World;
  TweenMode m_Mode = TweenMode::Absolute;
  Vector3 m_From{0.0f};
  Vector3 m_To{0.0f};
  float m_Duration = 0.2f;
  AnimationCurve m_Curve = AnimationCurve::Flat({{0.0f, 0.0f}, {1.0f, 1.0f}});

  static void Describe(Schema<FeedbackTransformTween>& s);
  float FeedbackDuration() const override { return ApplyTimeMultiplier(m_Duration); }
  void SetFeedbackDuration(float seconds) override { m_Duration = seconds; }
  void OnFrame() override;

  TransformProperty Property() const { return m_Property; }
  bool IsTweening() const { return m_Progress.IsRunning(); }

 protected:
  explicit FeedbackTransformTween(TransformProperty property) : m_Property(property) {}
  void CustomInitialization(SceneObject* owner) override;
  void CustomPlayFeedback(const Vector3& position, float intensity) override;
  void CustomStopFeedback(const Vector3& position, float intensity) override;
  void CustomReset() override;

 private:
  void Apply();

  TransformProperty m_Property;
  TweenProgress m_Progress;
  Vector3 m_Start{0.0f};
  Vector3 m_End{0.0f};
  Vector3 m_Rest{0.0f};
  bool m_HasRest = false;
  int64_t m_StartFrame = -1;
};

}  // namespace Orvane::Engine
