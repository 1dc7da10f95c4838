#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AllocationCounter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/UpdateLists.h"
#include "engine/core/Wait.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::EngineFixture;

namespace {

std::vector<std::string> g_Calls;

class FrameProbe : public Component {
 public:
  void OnFrame() override { g_Calls.push_back("frame"); }
};

// A frame's usual work: a frame hook, a fixed-step hook and a routine that waits every frame.
class Busy : public Component {
 public:
  void OnFixedStep() override { ++m_Steps; }
  void OnFrame() override { ++m_Frames; }
  Routine Tick() {
    for (;;) co_await Wait::NextFrame();
  }
  int m_Steps = 0;
  int m_Frames = 0;
};

class FrameLoopTest : public EngineFixture {
 protected:
  FrameLoopTest() { g_Calls.clear(); }
};

TEST_F(FrameLoopTest, StopsAtTheFirstConditionThatHolds) {
  struct Case {
    const char* name;
    FrameLoopSettings settings;
    int quitAfterFrames;
    FrameLoopStop stop;
    int64_t frames;
  };
  const Case cases[] = {
      {"frames", {.m_FixedFrameTime = 0.1, .m_MaxFrames = 5}, 0, FrameLoopStop::Frames, 5},
      {"game seconds", {.m_FixedFrameTime = 0.1, .m_MaxGameSeconds = 0.5}, 0, FrameLoopStop::GameSeconds, 5},
      {"quit", {.m_FixedFrameTime = 0.1, .m_MaxFrames = 50}, 3, FrameLoopStop::Quit, 3},
  };
  for (const Case& c : cases) {
    m_Runtime = std::make_unique<Runtime>();
    FrameLoop loop(*m_Runtime, c.settings);
    loop.Hooks().m_QuitRequested = [&] { return c.quitAfterFrames > 0 && loop.Frames() >= c.quitAfterFrames; };
    EXPECT_EQ(loop.Run(), c.stop) << c.name;
    EXPECT_EQ(loop.Frames(), c.frames) << c.name;
    EXPECT_EQ(Time::FrameCount(), c.frames) << c.name;
  }
}

TEST_F(FrameLoopTest, APassPollsThenRunsTheFrameBetweenItsHooks) {
  SceneObject::Create("Probe", &TestScene())->AddComponent<FrameProbe>();
  bool paused = false, quit = false;
  FrameLoop loop(*m_Runtime, {.m_FixedFrameTime = 1.0 / 60.0, .m_PauseSleepSeconds = 0.0},
                 {.m_PollEvents = [&] { g_Calls.push_back("poll"); },
                  .m_IsPaused = [&] { return paused; },
                  .m_BeforeFrame = [&] { g_Calls.push_back("before"); },
                  .m_AfterFrame = [&] { g_Calls.push_back("after"); },
                  .m_QuitRequested = [&] { return quit; }});
  EXPECT_TRUE(loop.Step());
  paused = true;
  EXPECT_FALSE(loop.Step());  // paused: events only, no frame
  paused = false;
  quit = true;
  EXPECT_FALSE(loop.Step());  // a quit asked for by the events runs no further frame
  const std::vector<std::string> expected = {"poll", "before", "frame", "after", "poll", "poll"};
  EXPECT_EQ(g_Calls, expected);
  EXPECT_EQ(loop.Frames(), 1);
  EXPECT_EQ(loop.Run(), FrameLoopStop::Quit);
}

TEST_F(FrameLoopTest, CountsTheFixedStepsOfItsFrames) {
  Busy* busy = SceneObject::Create("Busy", &TestScene())->AddComponent<Busy>();
  // 60 frames of 1/60 s are one second: fifty steps of 0.02 s.
  FrameLoop loop(*m_Runtime, {.m_FixedFrameTime = 1.0 / 60.0, .m_MaxFrames = 60});
  loop.Run();
  EXPECT_EQ(loop.FixedSteps(), 50);
  EXPECT_EQ(busy->m_Steps, 50);
  EXPECT_EQ(busy->m_Frames, 60);
  EXPECT_FLOAT_EQ(loop.LastDeltaTime(), 1.0f / 60.0f);
}

TEST_F(FrameLoopTest, TheRealClockStandsStillWhilePaused) {
  int pausedPasses = 3;
  FrameLoop loop(*m_Runtime, {.m_PauseSleepSeconds = 0.05}, {.m_IsPaused = [&] { return pausedPasses-- > 0; }});
  EXPECT_FALSE(loop.Step());
  EXPECT_FALSE(loop.Step());
  EXPECT_FALSE(loop.Step());
  ASSERT_TRUE(loop.Step());
  // 0.15 s went by paused; the frame after it only gets the moment since the last pass.
  EXPECT_GT(loop.LastDeltaTime(), 0.0f);
  EXPECT_LT(loop.LastDeltaTime(), 0.1f);
}

TEST_F(FrameLoopTest, ASteadyFrameAllocatesNothing) {
  ASSERT_TRUE(AllocationCounter::IsCounting());
  for (int i = 0; i < 100; ++i) {
    Busy* busy = SceneObject::Create("Busy", &TestScene())->AddComponent<Busy>();
    busy->StartRoutine(busy->Tick());
  }
  int afterFrames = 0;
  FrameLoop loop(*m_Runtime, {.m_FixedFrameTime = 1.0 / 60.0}, {.m_AfterFrame = [&] { ++afterFrames; }});
  for (int i = 0; i < 3; ++i) loop.Step();
  const uint64_t before = AllocationCounter::Total();
  for (int i = 0; i < 120; ++i) loop.Step();
  EXPECT_EQ(AllocationCounter::Total() - before, 0u);
  EXPECT_EQ(afterFrames, 123);
}

// Copies made at load for two pools (their rooms asked for in one frame add up) join the hook
// lists and start a routine each in one frame of play, past the routines made at the start,
// without allocating.
TEST_F(FrameLoopTest, RoomReservedAtLoadTakesManyCopiesStartingInOneFrame) {
  ASSERT_TRUE(AllocationCounter::IsCounting());
  constexpr size_t POOL = 300;
  {
    // Routine frames are kept for the whole process: another runtime runs as many first.
    Runtime other;
    Scene* scene = other.Scenes().CreateScene("Warm");
    for (size_t i = 0; i < 2 * POOL; ++i) {
      Busy* busy = SceneObject::Create("Warm", scene)->AddComponent<Busy>();
      busy->StartRoutine(busy->Tick());
    }
    other.Frame(1.0f / 60.0f);
    other.Scenes().UnloadAll();
  }
  Runtime::Scope scope(*m_Runtime);
  // A load's worth of first starts of components without per-frame hooks.
  for (size_t i = 0; i < 2 * POOL; ++i) SceneObject::Create("Plain", &TestScene())->AddComponent<Component>();
  std::vector<Busy*> copies;
  for (size_t i = 0; i < 2 * POOL; ++i) {
    SceneObject* object = SceneObject::Create("Copy", &TestScene());
    object->SetActive(false);
    copies.push_back(object->AddComponent<Busy>());
  }
  for (UpdateLists::List list : {UpdateLists::FIXED_STEP, UpdateLists::FRAME}) {
    m_Runtime->Updates().Reserve(list, POOL);
    m_Runtime->Updates().Reserve(list, POOL);
  }
  m_Runtime->Routines().Reserve(m_Runtime->Routines().RunningCount() + 2 * POOL);
  FrameLoop loop(*m_Runtime, {.m_FixedFrameTime = 1.0 / 60.0});
  loop.Step();
  const uint64_t before = AllocationCounter::Total();
  for (Busy* busy : copies) {
    busy->GetSceneObject().SetActive(true);
    busy->StartRoutine(busy->Tick());
  }
  for (int i = 0; i < 3; ++i) loop.Step();
  EXPECT_EQ(AllocationCounter::Total() - before, 0u);
  EXPECT_EQ(m_Runtime->Routines().RunningCount(), 2 * POOL);
  EXPECT_EQ(copies.front()->m_Frames, 3);
}

}  // namespace
