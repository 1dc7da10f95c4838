#pragma once

#include <cstdint>

#include "engine/core/Clock.h"

namespace Orvane::Engine {

// Frame and game time of the current runtime (its Clock). Scaled time follows the time scale;
// unscaled time does not. Inside a fixed step, DeltaTime() is the fixed step and GameTime()
// the fixed-step clock.
class Time {
 public:
  static float DeltaTime() {
    const Clock& c = Clock::Current();
    return c.m_InFixedStep ? c.m_FixedDeltaTime : c.m_DeltaTime;
  }
  static float UnscaledDeltaTime() { return Clock::Current().m_UnscaledDeltaTime; }
  static float FixedDeltaTime() { return Clock::Current().m_FixedDeltaTime; }
  static void SetFixedDeltaTime(float seconds) { Clock::Current().m_FixedDeltaTime = seconds; }
  static float TimeScale() { return Clock::Current().m_TimeScale; }
  static void SetTimeScale(float scale) { Clock::Current().m_TimeScale = scale < 0.0f ? 0.0f : scale; }
  static float GameTime() { return static_cast<float>(GameTimeD()); }
  static double GameTimeD() {
    const Clock& c = Clock::Current();
    return c.m_InFixedStep ? c.m_FixedTime : c.m_GameTime;
  }
  static float UnscaledTime() { return static_cast<float>(Clock::Current().m_RealTime); }
  static double RealTimeD() { return Clock::Current().m_RealTime; }
  static int64_t FrameCount() { return Clock::Current().m_FrameCount; }
  static bool InFixedStep() { return Clock::Current().m_InFixedStep; }
  // Longest frame that is simulated in full; longer gaps are cut so the catch-up stays bounded.
  static float MaximumDeltaTime() { return Clock::Current().m_MaximumDeltaTime; }
};

}  // namespace Orvane::Engine
