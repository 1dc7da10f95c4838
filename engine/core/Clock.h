#pragma once

#include <cstdint>

namespace Orvane::Engine {

// The clocks of one runtime, owned by it and advanced by its Runtime::Frame. Time reads the
// clock of the runtime current on the calling thread.
struct Clock {
  float m_DeltaTime = 0.0f;
  float m_UnscaledDeltaTime = 0.0f;
  float m_FixedDeltaTime = 0.02f;
  float m_TimeScale = 1.0f;
  float m_MaximumDeltaTime = 1.0f / 3.0f;
  double m_GameTime = 0.0;
  double m_FixedTime = 0.0;
  double m_RealTime = 0.0;
  int64_t m_FrameCount = 0;
  bool m_InFixedStep = false;

  // The current runtime's clock; outside any runtime, a stopped clock of the calling thread's
  // own (reads zero time, keeps what is set on it).
  static Clock& Current();

 private:
  friend class Runtime;
  static inline constinit thread_local Clock* s_Current = nullptr;
};

namespace detail {
inline constinit thread_local Clock t_DetachedClock{};
}  // namespace detail

inline Clock& Clock::Current() { return s_Current ? *s_Current : detail::t_DetachedClock; }

}  // namespace Orvane::Engine
