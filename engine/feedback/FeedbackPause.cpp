/*
 * Describes the pause's own fields; the base class times the wait, and the player does the holding
 * back.
 */
#include "engine/feedback/FeedbackPause.h"

#include "engine/assets/Schema.h"

namespace Orvane::Engine {

void FeedbackPause::Describe(Schema<FeedbackPause>& s) {
  s.Inherit<Feedback>();
  s.Field("m_PauseDuration", &FeedbackPause::m_PauseDuration).Min(0);
  s.Field("m_HoldUntilPreviousEnd", &FeedbackPause::m_HoldUntilPreviousEnd);
}

}  // namespace Orvane::Engine
