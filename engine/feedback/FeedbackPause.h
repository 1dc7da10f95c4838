#pragma once

#include "engine/feedback/Feedback.h"

namespace Orvane::Engine {

// Holds back the feedbacks after it in the list for m_PauseDuration seconds of its clock (after
// its own initial delay). As a holding pause it first waits until every feedback before it has
// ended, which makes "play these, then those" lists.
class FeedbackPause : public Feedback {
 public:
  float m_PauseDuration = 0.5f;
  bool m_HoldUntilPreviousEnd = false;

  static void Describe(Schema<FeedbackPause>& s);
  float FeedbackDuration() const override { return ApplyTimeMultiplier(m_PauseDuration); }
  void SetFeedbackDuration(float seconds) override { m_PauseDuration = seconds; }
  FeedbackBlocking Blocking() const override {
    return m_HoldUntilPreviousEnd ? FeedbackBlocking::HoldingPause : FeedbackBlocking::Pause;
  }
};

}  // namespace Orvane::Engine
