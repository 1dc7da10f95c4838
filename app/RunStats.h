#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AllocationCounter.h"

namespace Orvane::Engine {
class FrameLoop;
class RenderSystem;
class SceneManager;
}  // namespace Orvane::Engine

namespace Orvane::App {

// --stats FILE: what a run cost, written at quit as one JSON object: frames and fixed steps;
// heap allocations per steady frame, split into the engine's and the game's own, the GL
// driver's and other threads'; the draw calls and GL state changes of the steady frames and
// their real duration (p50, p99); and, level by level, the steady frames in play (the squad
// running or on its ending run) with their mean and worst draw calls and GL state changes, their
// duration (p50, p99) and their processor time (median and worst: the waiting screens' frames
// cost a fraction of a play frame's, so a stretch's median says little about play's hitches).
//
// A steady frame is one of plain play. Left out are loading frames (the start-up, until
// EndStartUp; a scene load or unload in progress at the start or the end of the frame) and
// saving frames (the save was written, which waits for the disk) and frames in which the
// automatic quality stepped (the renderer remakes its targets, the step is logged); their
// frames and allocations are reported apart.
//
// A frame is measured from the start of its loop pass (events included) to the end of its
// after-frame hook (presenting included): call BeginPass first in the pass and EndFrame last.
// Its real duration and the main thread's processor time are both kept; the processor time is
// also given per stretch of steady frames between two loads (a level's play, a waiting
// screen), median and worst, so a hitch shows against the frames around it.
//
// With ORVANE_TRACE_STEADY_ALLOCATIONS=1 in the environment, the call stacks of the main
// thread's allocations in a frame that began steady are kept (AllocationTrace) and printed to
// standard error when it also ended steady, under its frame number.
class RunStats {
 public:
  RunStats(Engine::SceneManager& scenes, const Engine::RenderSystem* render);
  void BeginPass();
  void EndFrame();
  // The program has started up (the game: its level loop begins); frames that begin after
  // this may be steady.
  void EndStartUp() { m_StartedUp = true; }
  // False (with the reason) when the file cannot be written.
  bool Write(const std::string& path, const Engine::FrameLoop& loop, std::string& error) const;

 private:
  using Counts = Engine::AllocationCounter::Counts;
  // Frames of one kind and what they allocated.
  struct Tally {
    int64_t frames = 0;
    Counts allocations;
    void Add(const Counts& counts);
  };

  // Steady frames in play on one level (its number, 1 for the first of the play order).
  struct PlayTally {
    int32_t level = 0;
    int64_t frames = 0;
    int64_t drawCalls = 0, stateChanges = 0;
    int32_t worstDrawCalls = 0, worstStateChanges = 0;
    std::vector<float> milliseconds;
    std::vector<float> cpuMilliseconds;  // the main thread's processor time
  };
  PlayTally& PlayOf(int32_t level);

  Engine::SceneManager& m_Scenes;
  const Engine::RenderSystem* m_Render;
  std::chrono::steady_clock::time_point m_PassStart{};
  Counts m_PassAllocations;
  uint64_t m_PassSaves = 0;
  uint64_t m_PassQualitySteps = 0;
  bool m_LoadingAtStart = false;
  bool m_StartedUp = false;
  bool m_StartedUpAtStart = false;
  const bool m_Trace;

  Tally m_Steady, m_Loading, m_Saving, m_QualitySteps;
  uint64_t m_WorstSteadyFrame = 0;  // the engine's and the game's own allocations
  int64_t m_DrawCalls = 0;
  int64_t m_StateChanges = 0;
  // A stretch of steady frames between two loads: its frames and processor milliseconds.
  struct Stretch {
    int64_t frames = 0;
    double medianMs = 0.0, worstMs = 0.0;
  };
  void CloseStretch();

  // Milliseconds of each steady frame, real and of the main thread's processor time; grow
  // outside the measured part of a pass.
  std::vector<float> m_FrameMilliseconds;
  std::vector<float> m_FrameCpuMilliseconds;
  double m_PassCpuStart = 0.0;
  size_t m_StretchStart = 0;
  std::vector<Stretch> m_Stretches;
  std::vector<PlayTally> m_Play;
};

}  // namespace Orvane::App
