#pragma once

#include <type_traits>
#include <utility>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Routine.h"
#include "engine/core/Wait.h"
#include "engine/feedback/TimeScaleMode.h"

namespace Orvane::Engine {

// The journey of one tween: a time that runs from 0 to the duration (from the duration back to
// 0 in reverse), stepped by the caller's clock. While it runs, NormalizedTime() is that time
// over the duration, clamped to [0, 1]; once the time has passed the end it stops and reads
// the final time exactly (1, or 0 in reverse). A duration of 0 or less ends at once.
class TweenProgress {
 public:
  void Start(float duration, bool reverse = false);
  // Moves on by `deltaTime` seconds; false once the tween has ended.
  bool Step(float deltaTime);
  void Stop() { m_Running = false; }
  bool IsRunning() const { return m_Running; }
  bool IsReversed() const { return m_Reverse; }
  float Duration() const { return m_Duration; }
  float NormalizedTime() const;

 private:
  float m_Time = 0.0f;
  float m_Duration = 0.0f;
  bool m_Reverse = false;
  bool m_Running = false;
  bool m_Ended = false;
};

// The curve's value at `t`; an empty curve is the straight line.
inline float EvaluateEase(const AnimationCurve& curve, float t) { return curve.Length() ? curve.Evaluate(t) : t; }

// from + (to - from) x curve(t). The curve's value is not clamped, so a tween may overshoot.
template <class V>
V TweenValue(const V& from, const V& to, const AnimationCurve& curve, float t) {
  return from + (to - from) * EvaluateEase(curve, t);
}

namespace detail {
// A setter returns nothing, or false when its target is gone (which ends the tween).
template <class Setter, class V>
bool ApplyTweenValue(Setter& setter, const V& value) {
  if constexpr (std::is_same_v<decltype(setter(value)), bool>)
    return setter(value);
  else
    return setter(value), true;
}
}  // namespace detail

// A routine that hands setter(value) the tween's value once per frame, from `from` to `to`
// over `duration` seconds of `timeScale`'s clock, and ends having handed over exactly `to`
// (`from` in reverse). The first value is set at once, when the routine starts. Any value type
// with + and x float serves (positions, Euler angles, scales, a rectangle's anchored position,
// colours); the setter decides what the value drives. The curve is copied into the routine.
template <class V, class Setter>
Routine Tween(V from, V to, float duration, AnimationCurve curve, TimeScaleMode timeScale, Setter setter,
              bool reverse = false) {
  TweenProgress progress;
  progress.Start(duration, reverse);
  for (;;) {
    if (!detail::ApplyTweenValue(setter, TweenValue(from, to, curve, progress.NormalizedTime()))) co_return;
    if (!progress.IsRunning()) co_return;
    co_await Wait::NextFrame();
    progress.Step(FrameDeltaTime(timeScale));
  }
}

}  // namespace Orvane::Engine
