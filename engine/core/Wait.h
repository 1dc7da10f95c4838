#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Routine.h"

namespace Orvane::Engine {

namespace detail {
enum class WaitPhase : uint8_t { None, Frame, FixedStep, EndOfFrame };

// What a suspended routine waits for. Lives in the awaiting coroutine's frame.
struct WaitCondition {
  virtual bool Ready() const = 0;
};
void Suspend(Routine::Handle awaiting, WaitPhase phase, const WaitCondition* condition);
double GameTime();
double RealTime();
}  // namespace detail

// The waits a routine can `co_await`. A frame-phase wait resumes no earlier than the next frame;
// a condition wait checks its condition at once and then once per frame.
namespace Wait {

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitPhase::Frame, nullptr); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitPhase::EndOfFrame, nullptr); }
  void await_resume() const noexcept {}
};

struct FixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitPhase::FixedStep, nullptr); }
  void await_resume() const noexcept {}
};

// Scaled seconds of game time.
struct Seconds : detail::WaitCondition {
  explicit Seconds(double seconds) : m_Seconds(seconds) {}
  bool Ready() const override { return detail::GameTime() >= m_WakeTime; }
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    m_WakeTime = detail::GameTime() + m_Seconds;
    detail::Suspend(h, detail::WaitPhase::Frame, this);
  }
  void await_resume() const noexcept {}
  double m_Seconds;
  double m_WakeTime = 0.0;
};

// Unscaled (real) seconds; unaffected by the time scale.
struct SecondsRealtime : detail::WaitCondition {
  explicit SecondsRealtime(double seconds) : m_Seconds(seconds) {}
  bool Ready() const override { return detail::RealTime() >= m_WakeTime; }
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    m_WakeTime = detail::RealTime() + m_Seconds;
    detail::Suspend(h, detail::WaitPhase::Frame, this);
  }
  void await_resume() const noexcept {}
  double m_Seconds;
  double m_WakeTime = 0.0;
};

// Until `predicate()` holds (While: as long as it holds).
template <class F, bool WHILE>
struct Condition : detail::WaitCondition {
  explicit Condition(F predicate) : m_Predicate(std::move(predicate)) {}
  bool Ready() const override { return static_cast<bool>(m_Predicate()) != WHILE; }
  bool await_ready() const { return Ready(); }
  void await_suspend(Routine::Handle h) { detail::Suspend(h, detail::WaitPhase::Frame, this); }
  void await_resume() const noexcept {}
  F m_Predicate;
};

template <class F>
auto Until(F predicate) {
  return Condition<F, false>(std::move(predicate));
}
template <class F>
auto While(F predicate) {
  return Condition<F, true>(std::move(predicate));
}
// Until a routine started elsewhere has ended.
inline auto For(RoutineHandle handle) {
  return Until([handle] { return !handle.IsRunning(); });
}

}  // namespace Wait
}  // namespace Orvane::Engine
