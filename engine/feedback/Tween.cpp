/*
 * Advances a tween's clock and turns it into normalised time. RunTween drives a TweenProgress from
 * a coroutine, one step per frame.
 */
#include "engine/feedback/Tween.h"

#include <algorithm>

#include "engine/core/Wait.h"

namespace Orvane::Engine {

void TweenProgress::Start(float duration, bool reverse) {
  m_Duration = std::max(0.0f, duration);
  m_Reverse = reverse;
  // A reversed run of 0.2 seconds counts down from 0.2, so its normalised time goes from 1 to 0.
  m_Time = reverse ? m_Duration : 0.0f;
  m_Running = m_Duration > 0.0f;
  // A zero duration is over at once: NormalizedTime gives the end value, and RunTween applies it
  // once.
  m_Ended = !m_Running;
}

bool TweenProgress::Step(float deltaTime) {
  if (!m_Running) return false;
  m_Time += m_Reverse ? -deltaTime : deltaTime;
  if (m_Time < 0.0f || m_Time > m_Duration) {
    m_Running = false;
    m_Ended = true;
  }
  return m_Running;
}

float TweenProgress::NormalizedTime() const {
  if (m_Ended) return m_Reverse ? 0.0f : 1.0f;
  if (m_Duration <= 0.0f) return m_Reverse ? 1.0f : 0.0f;
  return std::clamp(m_Time / m_Duration, 0.0f, 1.0f);
}

namespace detail {
Routine RunTween(float duration, AnimationCurve curve, TimeScaleMode timeScale, bool reverse,
                 std::function<bool(float eased)> apply) {
  TweenProgress progress;
  progress.Start(duration, reverse);
  for (;;) {
    // Applied before the running check, so the end value is written too.
    if (!apply(EvaluateEase(curve, progress.NormalizedTime()))) co_return;
    if (!progress.IsRunning()) co_return;
    co_await Wait::NextFrame();
    progress.Step(FrameDeltaTime(timeScale));
  }
}
}  // namespace detail

}  // namespace Orvane::Engine
