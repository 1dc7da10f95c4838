#pragma once

#include "engine/assets/Schema.h"
#include "engine/feedback/FeedbackTransformTween.h"

namespace Orvane::Engine {

// Tweens the target's scale, local by default (world: the lossy scale). Starts as a no-op,
// from scale 1 to scale 1.
class FeedbackTweenScale : public FeedbackTransformTween {
 public:
  FeedbackTweenScale() : FeedbackTransformTween(TransformProperty::Scale) {
    m_Space = TweenSpace::Local;
    m_From = m_To = Vector3(1.0f);
  }
  static void Describe(Schema<FeedbackTweenScale>& s) { s.Inherit<FeedbackTransformTween>(); }
};

}  // namespace Orvane::Engine
