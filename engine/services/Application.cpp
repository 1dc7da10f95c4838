/*
 * Quit and failure flags live in a state object fetched from the current runtime, while a quit
 * asked for by a signal sits in one atomic shared by the process. IsQuitRequested joins the two,
 * NotifyQuit tells the listeners once, and Reset readies both for another run.
 */
#include "engine/services/Application.h"

#include <atomic>

#include "engine/core/Runtime.h"

namespace Orvane::Engine {

namespace {
// One runtime's quit and failure state and listeners.
struct ApplicationState {
  bool m_QuitRequested = false;
  bool m_QuitNotified = false;
  bool m_Failed = false;
  std::string m_FailureReason;
  Signal<> m_Quitting;
  Signal<> m_LowMemory;
  Signal<bool> m_Paused;
};
ApplicationState& State() { return Runtime::CurrentState<ApplicationState>(); }

// A signal handler may only touch a lock-free atomic; the process is asked to stop, so every
// runtime reads it.
std::atomic<bool> g_SignalledQuit{false};
static_assert(std::atomic<bool>::is_always_lock_free);
}  // namespace

// A failure is also a quit request, so IsQuitRequested turns true with it. After Fail("a") and
// Fail("b") the reason is still "a".
void Application::Fail(std::string reason) {
  ApplicationState& s = State();
  if (!s.m_Failed) s.m_FailureReason = std::move(reason);
  s.m_Failed = true;
  s.m_QuitRequested = true;
}
bool Application::HasFailed() { return State().m_Failed; }
const std::string& Application::FailureReason() { return State().m_FailureReason; }

Signal<>& Application::Quitting() { return State().m_Quitting; }
Signal<>& Application::LowMemory() { return State().m_LowMemory; }
Signal<bool>& Application::Paused() { return State().m_Paused; }

void Application::RequestQuit() { State().m_QuitRequested = true; }
// Leaves State() alone, since a handler may touch only the atomic. Relaxed order is enough because
// the flag publishes no other data.
void Application::RequestQuitFromSignal() { g_SignalledQuit.store(true, std::memory_order_relaxed); }
bool Application::IsQuitRequested() {
  return State().m_QuitRequested || g_SignalledQuit.load(std::memory_order_relaxed);
}

void Application::NotifyQuit() {
  ApplicationState& s = State();
  if (s.m_QuitNotified) return;
  // Set before raising, so a listener that calls NotifyQuit again returns at once instead of
  // recursing.
  s.m_QuitNotified = true;
  s.m_Quitting.Raise();
}

// Listeners stay connected. Clearing the shared flag withdraws a signalled quit for every runtime.
void Application::Reset() {
  ApplicationState& s = State();
  s.m_QuitRequested = false;
  s.m_QuitNotified = false;
  s.m_Failed = false;
  s.m_FailureReason.clear();
  g_SignalledQuit.store(false, std::memory_order_relaxed);
}

}  // namespace Orvane::Engine
