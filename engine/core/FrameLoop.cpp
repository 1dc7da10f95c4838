#include "engine/core/FrameLoop.h"

#include <thread>

#include "engine/core/Time.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Orvane::Engine {

FrameLoop::FrameLoop(Runtime& runtime, FrameLoopSettings settings, FrameLoopHooks hooks)
    : m_Runtime(runtime), m_Settings(settings), m_Hooks(std::move(hooks)) {
  m_Runtime.AddSystem(&m_Counter);
}

FrameLoop::~FrameLoop() { m_Runtime.RemoveSystem(&m_Counter); }

FrameLoopStop FrameLoop::StopCondition() const {
  if (m_Hooks.m_QuitRequested && m_Hooks.m_QuitRequested()) return FrameLoopStop::Quit;
  // With a limit of 3, frames run at counts 0, 1 and 2; paused passes add nothing.
  if (m_Settings.m_MaxFrames > 0 && m_Frames >= m_Settings.m_MaxFrames) return FrameLoopStop::Frames;
  if (m_Settings.m_MaxGameSeconds > 0.0 && Time::GameTimeD() >= m_Settings.m_MaxGameSeconds)
    return FrameLoopStop::GameSeconds;
  return FrameLoopStop::None;
}

FrameLoopStop FrameLoop::Run() {
#ifdef __EMSCRIPTEN__
  // A frame rate of 0 follows the browser's animation frames; simulating an endless loop leaves
  // this function (and its caller's) without unwinding, so their objects stay alive.
  emscripten_set_main_loop_arg([](void* loop) { static_cast<FrameLoop*>(loop)->BrowserPass(); }, this, 0, true);
#endif
  for (;;) {
    if (const FrameLoopStop stop = StopCondition(); stop != FrameLoopStop::None) return stop;
    Step();
  }
}

void FrameLoop::BrowserPass() {
#ifdef __EMSCRIPTEN__
  const FrameLoopStop stop = StopCondition();
  if (stop == FrameLoopStop::None) {
    Step();
    return;
  }
  emscripten_cancel_main_loop();
  if (m_Hooks.m_Stopped) m_Hooks.m_Stopped(stop);
#endif
}

float FrameLoop::NextDeltaTime() {
  if (m_Hooks.m_FrameTime) return m_Hooks.m_FrameTime();
  if (m_Settings.m_FixedFrameTime > 0.0) return static_cast<float>(m_Settings.m_FixedFrameTime);
  const auto now = std::chrono::steady_clock::now();
  const float dt = std::chrono::duration<float>(now - m_Last).count();
  // Only measured frames and pauses move this mark on; frames timed by the hook or the fixed
  // setting leave it alone.
  m_Last = now;
  return dt;
}

bool FrameLoop::Step() {
  if (!m_ClockStarted) {
    // The first frame lasts from the first pass, not from whatever set the program up.
    m_Last = std::chrono::steady_clock::now();
    m_ClockStarted = true;
  }
  if (m_Hooks.m_PollEvents) m_Hooks.m_PollEvents();
  if (m_Hooks.m_QuitRequested && m_Hooks.m_QuitRequested()) return false;
  if (m_Hooks.m_IsPaused && m_Hooks.m_IsPaused()) {
    // The browser calls again on its next animation frame (none while the page is hidden);
    // sleeping there would only hold the page up.
#ifndef __EMSCRIPTEN__
    if (m_Settings.m_PauseSleepSeconds > 0.0)
      std::this_thread::sleep_for(std::chrono::duration<double>(m_Settings.m_PauseSleepSeconds));
#endif
    // In the background the clock does not run on: the frame after a pause is a short one.
    m_Last = std::chrono::steady_clock::now();
    return false;
  }
  if (m_Hooks.m_BeforeFrame) m_Hooks.m_BeforeFrame();
  m_LastDeltaTime = NextDeltaTime();
  const int64_t stepsBefore = m_Counter.m_Steps;
  m_Runtime.Frame(m_LastDeltaTime);
  m_LastFixedSteps = static_cast<int>(m_Counter.m_Steps - stepsBefore);
  m_FixedSteps += m_LastFixedSteps;
  ++m_Frames;
  if (m_Hooks.m_AfterFrame) m_Hooks.m_AfterFrame();
  return true;
}

}  // namespace Orvane::Engine
