/*
 * Checks when routines start, resume and end. A routine runs at once up to its first wait that
 * does not already hold, and from there on inside the frames a test steps through. Host supplies
 * the routines and writes its progress to a log or a counter, which the tests compare after a
 * known number of frames. Other tests end routines from outside, from within, by an error or with
 * their component, and the last one covers operations called later by name.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::EngineFixture;

namespace {

class Host : public Component {
 public:
  std::vector<std::string> log;
  int ticks = 0;
  bool flag = false;

  // Goes through the kinds of wait in turn, logging after each, so the length of the log tells
  // which wait it is held in.
  Routine Steps() {
    log.push_back("begin");
    co_await Wait::NextFrame();
    log.push_back("frame " + std::to_string(Time::FrameCount()));
    co_await Wait::Seconds(0.1);
    log.push_back("seconds");
    co_await Wait::Until([this] { return flag; });
    log.push_back("until");
    co_await Nested();
    log.push_back("after nested");
  }
  Routine Nested() {
    log.push_back("nested begin");
    co_await Wait::EndOfFrame();
    log.push_back("nested end");
  }
  Routine Forever() {
    for (;;) {
      ++ticks;
      co_await Wait::NextFrame();
    }
  }
  Routine DisableSelfMidway() {
    log.push_back("before");
    // Returns normally, so the body runs on to its next co_await and is never resumed from there.
    GetSceneObject().SetActive(false);  // stops this very routine
    co_await Wait::NextFrame();
    log.push_back("never");
  }
  Routine Throws() {
    // Waits first, so the error comes up while a frame resumes the routine and not inside
    // StartRoutine.
    co_await Wait::NextFrame();
    throw std::runtime_error("boom");
  }
  Routine CatchesNested() {
    try {
      // The error crosses from the awaited routine into this one at the co_await, where an
      // ordinary catch gets it.
      co_await Throws();
    } catch (const std::exception& e) {
      log.push_back(std::string("caught ") + e.what());
    }
  }
};

class RoutineTest : public EngineFixture {
 protected:
  Host* MakeHost() { return SceneObject::Create("Host", &TestScene())->AddComponent<Host>(); }
};

TEST_F(RoutineTest, WaitsResumeInTheirPhases) {
  Host* host = MakeHost();
  host->StartRoutine(host->Steps());
  EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));  // ran at once up to the first wait
  Frames(1);
  EXPECT_EQ(host->log.back(), "frame 1");
  Frames(5);  // 0.083 s: not yet
  EXPECT_EQ(host->log.size(), 2u);
  // Seven frames since the wait began, about 0.117 s. Six would be 0.1 s exactly, where rounding
  // could decide either way.
  Frames(2);
  EXPECT_EQ(host->log.back(), "seconds");
  // The flag is still false, so more frames change nothing.
  Frames(3);
  EXPECT_EQ(host->log.back(), "seconds");
  host->flag = true;
  Frames(1);
  // The condition holds: the nested routine starts in the same frame and ends at its end.
  EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "frame 1", "seconds", "until", "nested begin", "nested end",
                                                 "after nested"}));
  EXPECT_EQ(m_Runtime->Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ConditionAlreadyTrueDoesNotWait) {
  Host* host = MakeHost();
  host->flag = true;
  bool passed = false;
  auto routine = [&]() -> Routine {
    co_await Wait::Until([&] { return host->flag; });
    passed = true;
  };
  host->StartRoutine(routine());
  // No frame has run: the whole routine finished inside StartRoutine.
  EXPECT_TRUE(passed);
}

TEST_F(RoutineTest, RoutineEndsWithItsComponentDisabledOrDestroyed) {
  Host* host = MakeHost();
  RoutineHandle handle = host->StartRoutine(host->Forever());
  Frames(3);
  // One tick when it started and one for each of the three frames.
  EXPECT_EQ(host->ticks, 4);
  host->GetSceneObject().SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
  host->GetSceneObject().SetActive(true);
  Frames(3);
  EXPECT_EQ(host->ticks, 4);  // re-enabling does not bring it back

  handle = host->StartRoutine(host->Forever());
  Destroy(&host->GetSceneObject());
  // Destroy takes effect at the end of a frame, so one has to run before the handle is checked.
  Frames(1);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(m_Runtime->Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppingItselfWhileRunningIsSafe) {
  Host* host = MakeHost();
  RoutineHandle handle = host->StartRoutine(host->DisableSelfMidway());
  // Already ended when StartRoutine returns, since the object was switched off during that first
  // run.
  EXPECT_FALSE(handle.IsRunning());
  Frames(2);
  EXPECT_EQ(host->log, (std::vector<std::string>{"before"}));
}

TEST_F(RoutineTest, StopRoutineAndStartOnInactiveComponent) {
  Host* host = MakeHost();
  RoutineHandle handle = host->StartRoutine(host->Forever());
  host->StopRoutine(handle);
  Frames(2);
  EXPECT_EQ(host->ticks, 1);
  host->GetSceneObject().SetActive(false);
  // An inactive component gets an invalid handle and a logged message, and the routine is not
  // started.
  EXPECT_FALSE(host->StartRoutine(host->Forever()).IsValid());
  EXPECT_TRUE(m_Log.Contains("could not be started"));
}

TEST_F(RoutineTest, ErrorsPassToTheAwaitingRoutineOrEndTheRoutine) {
  Host* host = MakeHost();
  host->StartRoutine(host->CatchesNested());
  // The same error with nobody awaiting it: it ends this routine and is logged, and the frame
  // carries on.
  RoutineHandle plain = host->StartRoutine(host->Throws());
  Frames(1);
  EXPECT_EQ(host->log, (std::vector<std::string>{"caught boom"}));
  EXPECT_FALSE(plain.IsRunning());
  EXPECT_TRUE(m_Log.Contains("Routine ended by an error: boom"));
}

TEST_F(RoutineTest, FixedStepAndUnscaledWaits) {
  Host* host = MakeHost();
  int fixedSteps = 0;
  // The lambda's captures live in the lambda object, not in the routine, so it is kept in a named
  // variable that outlasts the frames run below.
  auto counter = [&]() -> Routine {
    for (;;) {
      co_await Wait::FixedStep();
      ++fixedSteps;
    }
  };
  bool realtimeDone = false;
  auto realtime = [&]() -> Routine {
    co_await Wait::SecondsRealtime(0.5);
    realtimeDone = true;
  };
  host->StartRoutine(counter());
  host->StartRoutine(realtime());
  Time::SetTimeScale(0.0f);
  // 0.45 s of real time, short of the 0.5 s wait; the next two frames bring it to 0.55 s. With a
  // time scale of 0 no fixed step is due.
  Frames(9, 0.05f);
  EXPECT_EQ(fixedSteps, 0);  // no game time passes
  EXPECT_FALSE(realtimeDone);
  Frames(2, 0.05f);
  EXPECT_TRUE(realtimeDone);
  Time::SetTimeScale(1.0f);
  Frames(1, 0.1f);
  // 0.1 s of game time holds five fixed steps of 0.02 s, and the routine resumes once in each.
  EXPECT_EQ(fixedSteps, 5);
}

// Some compilers destroy the temporaries of a finished co_await again when the frame goes; state
// captured by a wait must be released exactly once, whether the routine ends or is stopped.
TEST_F(RoutineTest, StateCapturedByAWaitIsReleasedOnce) {
  Host* host = MakeHost();
  auto shared = std::make_shared<int>(0);
  // Takes the pointer as a parameter, so each routine owns a copy that has to go when it ends or
  // is stopped.
  auto routine = [](std::shared_ptr<int> state) -> Routine {
    if (state) {
      co_await Wait::Until([state] { return *state > 0; });
      co_await Wait::NextFrame();
      co_await Wait::NextFrame();
    }
  };
  RoutineHandle stopped = host->StartRoutine(routine(shared));
  RoutineHandle finished = host->StartRoutine(routine(shared));
  *shared = 1;
  // Both routines pass the condition in the first of these frames and are in their last wait after
  // the second. One is stopped there and the other runs out.
  Frames(2);
  host->StopRoutine(stopped);
  Frames(2);
  EXPECT_FALSE(finished.IsRunning());
  // Back to the test's own reference; a copy left behind would keep the count above 1.
  EXPECT_EQ(shared.use_count(), 1);
}

TEST_F(RoutineTest, InvokeCallsARegisteredOperationLater) {
  struct Invoked : Component {
    int calls = 0;
    void Fire() { ++calls; }
  };
  ComponentTypeInfo& info = ComponentRegistry::Register<Invoked>("InvokedForTest");
  // Binds the name Invoke looks up to a call. The cast relies on the entry being used with
  // components of this type.
  info.methods["Fire"] = [](Component& c) { static_cast<Invoked&>(c).Fire(); };
  auto* invoked = SceneObject::Create("I", &TestScene())->AddComponent<Invoked>();
  invoked->Invoke("Fire", 0.0f);
  // A delay of zero still waits for the next frame instead of calling at once.
  EXPECT_EQ(invoked->calls, 0);
  EXPECT_TRUE(invoked->IsInvoking("Fire"));
  Frames(1);
  EXPECT_EQ(invoked->calls, 1);
  invoked->Invoke("Fire", 1.0f);
  invoked->CancelInvoke("Fire");
  // 90 frames are 1.5 s, well past the delay of 1 s, so a call that was not cancelled would have
  // shown.
  Frames(90);
  EXPECT_EQ(invoked->calls, 1);
}

}  // namespace
