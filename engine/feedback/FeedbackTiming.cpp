/*
 * Describes the timing fields to the schema, giving the times, the repeat count and the duration
 * multiplier a lower bound of 0.
 */
#include "engine/feedback/FeedbackTiming.h"

#include "engine/assets/Schema.h"

namespace Orvane::Engine {

void FeedbackTiming::Describe(Schema<FeedbackTiming>& s) {
  s.Field("m_TimeScale", &FeedbackTiming::m_TimeScale);
  s.Field("m_InitialDelay", &FeedbackTiming::m_InitialDelay).Min(0);
  s.Field("m_Cooldown", &FeedbackTiming::m_Cooldown).Min(0);
  s.Field("m_NumberOfRepeats", &FeedbackTiming::m_NumberOfRepeats).Min(0);
  // A separate flag, because the count's lower bound leaves no negative value to mean endless.
  s.Field("m_RepeatForever", &FeedbackTiming::m_RepeatForever);
  s.Field("m_DelayBetweenRepeats", &FeedbackTiming::m_DelayBetweenRepeats).Min(0);
  s.Field("m_PlayDirection", &FeedbackTiming::m_PlayDirection);
  s.Field("m_ConstantIntensity", &FeedbackTiming::m_ConstantIntensity);
  // Carries no lower bound, unlike the duration multiplier below.
  s.Field("m_IntensityMultiplier", &FeedbackTiming::m_IntensityMultiplier);
  s.Field("m_DurationMultiplier", &FeedbackTiming::m_DurationMultiplier).Min(0);
}

}  // namespace Orvane::Engine
