#pragma once

#include <cstdint>

namespace Orvane::Engine {

// Frame and game time. Scaled time follows the time scale; unscaled time does not. Inside a
// fixed step, DeltaTime() is the fixed step and GameTime() the fixed-step clock.
class Time {
 public:
  static float DeltaTime() { return s_InFixedStep ? s_FixedDeltaTime : s_DeltaTime; }
  static float UnscaledDeltaTime() { return s_UnscaledDeltaTime; }
  static float FixedDeltaTime() { return s_FixedDeltaTime; }
  static void SetFixedDeltaTime(float seconds) { s_FixedDeltaTime = seconds; }
  static float TimeScale() { return s_TimeScale; }
  static void SetTimeScale(float scale) { s_TimeScale = scale < 0.0f ? 0.0f : scale; }
  static float GameTime() { return static_cast<float>(GameTimeD()); }
  static double GameTimeD() { return s_InFixedStep ? s_FixedTime : s_GameTime; }
  static float UnscaledTime() { return static_cast<float>(s_RealTime); }
  static double RealTimeD() { return s_RealTime; }
  static int64_t FrameCount() { return s_FrameCount; }
  static bool InFixedStep() { return s_InFixedStep; }
  // Longest frame that is simulated in full; longer gaps are cut so the catch-up stays bounded.
  static float MaximumDeltaTime() { return s_MaximumDeltaTime; }

 private:
  friend class Runtime;
  static void Reset();
  static inline float s_DeltaTime = 0.0f;
  static inline float s_UnscaledDeltaTime = 0.0f;
  static inline float s_FixedDeltaTime = 0.02f;
  static inline float s_TimeScale = 1.0f;
  static inline float s_MaximumDeltaTime = 1.0f / 3.0f;
  static inline double s_GameTime = 0.0;
  static inline double s_FixedTime = 0.0;
  static inline double s_RealTime = 0.0;
  static inline int64_t s_FrameCount = 0;
  static inline bool s_InFixedStep = false;
};

inline void Time::Reset() {
  s_DeltaTime = s_UnscaledDeltaTime = 0.0f;
  s_FixedDeltaTime = 0.02f;
  s_TimeScale = 1.0f;
  s_GameTime = s_FixedTime = s_RealTime = 0.0;
  s_FrameCount = 0;
  s_InFixedStep = false;
}

}  // namespace Orvane::Engine
