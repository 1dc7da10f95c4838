#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Routine.h"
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

// The one routine behind every Tween: hands `apply` the curve's value at the normalised time
// once per frame; false from `apply` ends it. Not a template, as clang 14 fails to compile
// coroutine templates under the sanitizers ("Cannot represent a difference across sections").
Routine RunTween(float duration, AnimationCurve curve, TimeScaleMode timeScale, bool reverse,
                 std::function<bool(float eased)> apply);
}  // namespace detail

// A routine that hands setter(value) the tween's value once per frame, from `from` to `to`
// over `duration` seconds of `timeScale`'s clock; the last value handed over is the curve's at
// the final time, so exactly `to` (`from` in reverse) for a curve from 0 to 1, and the rest
// pose again for a punch curve that returns to 0. The first value is set at once, when the
// routine starts. Any value type
// with + and x float serves (positions, Euler angles, scales, a rectangle's anchored position,
// colours); the setter decides what the value drives. The curve is copied into the routine,
// the setter into a std::function.
template <class V, class Setter>
Routine Tween(V from, V to, float duration, AnimationCurve curve, TimeScaleMode timeScale, Setter setter,
              bool reverse = false) {
  return detail::RunTween(duration, std::move(curve), timeScale, reverse,
                          [from, to, setter = std::move(setter)](float eased) mutable {
                            return detail::ApplyTweenValue(setter, from + (to - from) * eased);
                          });
}

}  // namespace Orvane::Engine
