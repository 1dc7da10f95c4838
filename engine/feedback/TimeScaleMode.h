#pragma once

#include <cstdint>

#include "engine/core/Time.h"

namespace Orvane::Engine {

// Which clock a timed effect follows: game time, which the time scale slows or stops, or real
// time, which runs on through a paused game (menus, hit-stop).
enum class TimeScaleMode : int32_t { Scaled = 0, Unscaled = 1 };

// This frame's time step on that clock.
inline float FrameDeltaTime(TimeScaleMode mode) {
  return mode == TimeScaleMode::Unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
}

// Seconds since the runtime started, on that clock.
inline double ClockTime(TimeScaleMode mode) {
  return mode == TimeScaleMode::Unscaled ? Time::RealTimeD() : Time::GameTimeD();
}

}  // namespace Orvane::Engine
