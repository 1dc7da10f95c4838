#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/feedback/TimeScaleMode.h"

namespace Orvane::Engine {

// Which way a feedback runs: forwards (normalised time 0 to 1) or backwards (1 to 0). The
// player's own direction is top to bottom (forwards) or bottom to top (backwards).
enum class FeedbackDirection : int32_t { FollowPlayer = 0, Normal = 1, Reverse = 2, OppositeToPlayer = 3 };

// When and how often one feedback plays once its player reaches it.
struct FeedbackTiming {
  // Clock of the delays, the cooldown and the feedback's own frame time.
  TimeScaleMode m_TimeScale = TimeScaleMode::Scaled;
  // Seconds between the player reaching the feedback and its first run.
  float m_InitialDelay = 0.0f;
  // Seconds after a play during which further plays are ignored.
  float m_Cooldown = 0.0f;
  // Runs after the first one; with m_RepeatForever it runs until stopped.
  int32_t m_NumberOfRepeats = 0;
  bool m_RepeatForever = false;
  // Seconds between the end of one run and the start of the next.
  float m_DelayBetweenRepeats = 0.0f;
  FeedbackDirection m_PlayDirection = FeedbackDirection::FollowPlayer;
  // The feedback ignores the intensity it is played with (its multiplier still applies).
  bool m_ConstantIntensity = false;
  float m_IntensityMultiplier = 1.0f;
  // Scales the feedback's own duration (ApplyTimeMultiplier); delays are not scaled.
  float m_DurationMultiplier = 1.0f;

  static void Describe(Schema<FeedbackTiming>& s);
};

}  // namespace Orvane::Engine
