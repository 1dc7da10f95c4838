#pragma once

#include "engine/assets/Schema.h"
#include "engine/feedback/FeedbackTransformTween.h"

namespace Orvane::Engine {

// Tweens the target's position (world or local).
class FeedbackTweenPosition : public FeedbackTransformTween {
 public:
  FeedbackTweenPosition() : FeedbackTransformTween(TransformProperty::Position) {}
  static void Describe(Schema<FeedbackTweenPosition>& s) { s.Inherit<FeedbackTransformTween>(); }
};

}  // namespace Orvane::Engine
