#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/core/Runtime.h"

namespace Orvane::Engine {

// Why FrameLoop::Run ended.
enum class FrameLoopStop : uint8_t { None = 0, Quit = 1, Frames = 2, GameSeconds = 3 };

// How a FrameLoop keeps time and when it stops.
struct FrameLoopSettings {
  // Seconds every frame lasts (repeatable runs, tests, benchmarks); 0 measures the real time
  // between frames on the steady clock.
  double m_FixedFrameTime = 0.0;
  // Stop once this loop has run this many frames; 0 for no limit.
  int64_t m_MaxFrames = 0;
  // Stop once the game clock (Time::GameTimeD) reaches this many seconds; 0 for no limit.
  double m_MaxGameSeconds = 0.0;
  // While paused, each pass sleeps this long instead of running a frame.
  double m_PauseSleepSeconds = 0.05;
};

// What a program plugs in around each frame. Any hook may be left empty.
struct FrameLoopHooks {
  // First thing of every pass, paused or not: the platform's events (input, focus, a close).
  std::function<void()> m_PollEvents;
  // True while the game stands still (its window in the background): no frame runs and the
  // real clock does not run on.
  std::function<bool()> m_IsPaused;
  // Before each frame, after the events: the autoplay bot, scripted input.
  std::function<void()> m_BeforeFrame;
  // Seconds the next frame lasts, asked after the before-frame hook; when set it stands for the
  // fixed frame time and the real clock (a replay gives each frame its recorded time).
  std::function<float()> m_FrameTime;
  // After each frame, once Runtime::Frame has drawn and destroyed what was due: show the
  // picture, count.
  std::function<void()> m_AfterFrame;
  // True ends the loop (Application::IsQuitRequested). Asked before each pass and again after
  // the events, so a closed window runs no further frame.
  std::function<bool()> m_QuitRequested;
  // In the browser, where Run never returns: called once, with the stop condition, when the
  // loop stops, for what a program does after Run elsewhere (saving on quit).
  std::function<void(FrameLoopStop)> m_Stopped;
};

// The engine's main loop, the one every program runs frames with (the game headless or in a
// window, tests, benchmarks). A pass: poll events; stop if a quit was asked; when paused, sleep
// and leave; else the before-frame hook, Runtime::Frame(dt) (input, fixed steps, frame hooks,
// routines, drawing, end of frame), the after-frame hook. dt is the fixed frame time or the
// real time since the last frame; Runtime::Frame cuts long gaps and runs the fixed steps.
//
// Keep the loop for the runtime's life or shorter: it counts fixed steps through a system it
// adds to the runtime and takes out again when it goes.
//
// In the browser (the web build) the page must return to the browser between frames, so Run
// hands the loop to it: one pass per animation frame (requestAnimationFrame, through
// emscripten_set_main_loop), the same passes with the same time steps, and never returns. The
// caller's stack stays as it is (Emscripten leaves it in place), so what it set up for the loop
// lives on; when a stop condition holds the browser loop ends and m_Stopped is called.
class FrameLoop {
 public:
  explicit FrameLoop(Runtime& runtime, FrameLoopSettings settings = {}, FrameLoopHooks hooks = {});
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // Runs passes until a stop condition holds and returns it (in the browser: see above).
  FrameLoopStop Run();
  // One pass (for a caller with its own loop, such as a benchmark). True when a frame ran;
  // false when paused or a quit was asked. Does not look at the frame or game-time limits.
  bool Step();
  // The stop condition that holds now, or None.
  FrameLoopStop StopCondition() const;

  // Frames this loop ran, and the fixed steps inside them.
  int64_t Frames() const { return m_Frames; }
  int64_t FixedSteps() const { return m_FixedSteps; }
  // Fixed steps of the last frame.
  int LastFixedSteps() const { return m_LastFixedSteps; }
  // Seconds the last frame was given.
  float LastDeltaTime() const { return m_LastDeltaTime; }

  FrameLoopSettings& Settings() { return m_Settings; }
  FrameLoopHooks& Hooks() { return m_Hooks; }
  Runtime& GetRuntime() { return m_Runtime; }

 private:
  // Counts the fixed steps Runtime::Frame runs.
  struct StepCounter : RuntimeSystem {
    void FixedStep(float) override { ++m_Steps; }
    int64_t m_Steps = 0;
  };
  float NextDeltaTime();
  // One pass of the browser's loop, and the end of that loop when a stop condition holds.
  void BrowserPass();

  Runtime& m_Runtime;
  FrameLoopSettings m_Settings;
  FrameLoopHooks m_Hooks;
  StepCounter m_Counter;
  std::chrono::steady_clock::time_point m_Last{};
  bool m_ClockStarted = false;
  int64_t m_Frames = 0;
  int64_t m_FixedSteps = 0;
  int m_LastFixedSteps = 0;
  float m_LastDeltaTime = 0.0f;
};

}  // namespace Orvane::Engine
