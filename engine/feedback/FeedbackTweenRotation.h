#pragma once

#include "engine/assets/Schema.h"
#include "engine/feedback/FeedbackTransformTween.h"

namespace Orvane::Engine {

// Tweens the target's rotation as Euler angles in degrees (world or local).
class FeedbackTweenRotation : public FeedbackTransformTween {
 public:
  FeedbackTweenRotation() : FeedbackTransformTween(TransformProperty::Rotation) {}
  static void Describe(Schema<FeedbackTweenRotation>& s) { s.Inherit<FeedbackTransformTween>(); }
};

}  // namespace Orvane::Engine
