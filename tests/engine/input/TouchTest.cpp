#include <gtest/gtest.h>

#include "engine/input/InputQueue.h"
#include "engine/input/Touch.h"
#include "tests/engine/input/InputFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::InputFixture;

namespace {

using TouchTest = InputFixture;
using Events = std::vector<std::string>;

TEST_F(TouchTest, DownsThenGestureThenUpsWithinAFrame) {
  // Finger 1 is held; 2 taps between two frames; 3 goes down as 1 lifts.
  InputQueue::FingerDown(1, {10, 10});
  Frames(1);
  EXPECT_EQ(TakeEvents(), (Events{"down 1", "gesture 1"}));
  InputQueue::FingerDown(2, {50, 50});
  InputQueue::FingerUp(2, {52, 50});
  InputQueue::FingerUp(1, {12, 10});
  InputQueue::FingerDown(3, {90, 90});
  Frames(1);
  EXPECT_EQ(TakeEvents(), (Events{"down 2", "down 3", "gesture 1 2 3", "up 2", "up 1"}));
  Frames(1);
  EXPECT_EQ(TakeEvents(), (Events{"gesture 3"}));
  EXPECT_EQ(Touch::FingerCount(), 1);
}

TEST_F(TouchTest, ClaimComesBeforeEveryOtherListener) {
  // The interface takes fingers that go down on its left half; the rest of the game sees the
  // flag from the first notification on, even in the frame of a quick tap.
  const int claim = Touch::OnFingerClaim().Add([](Finger& f) { f.m_StartedOverUi = f.m_ScreenPosition.x < 100; });
  std::vector<bool> seenAtDown;
  Touch::OnFingerDown().Add([&](Finger& f) { seenAtDown.push_back(f.m_StartedOverUi); });
  InputQueue::FingerDown(1, {50, 10});
  InputQueue::FingerDown(2, {150, 10});
  InputQueue::FingerUp(2, {150, 10});
  Frames(1);
  EXPECT_EQ(seenAtDown, (std::vector<bool>{true, false}));
  ASSERT_EQ(m_Gestures.size(), 1u);
  EXPECT_TRUE(m_Gestures[0][0].m_StartedOverUi);
  EXPECT_FALSE(m_Gestures[0][1].m_StartedOverUi);
  Touch::OnFingerClaim().Remove(claim);
}

TEST_F(TouchTest, GestureEveryFrameWhileTouchingAndNoneAfter) {
  InputQueue::FingerDown(0, {100, 100});
  Frames(5);
  EXPECT_EQ(m_Gestures.size(), 5u);
  InputQueue::FingerUp(0, {100, 100});
  Frames(4);
  // The frame of the lift still has its gesture, with the finger no longer set.
  ASSERT_EQ(m_Gestures.size(), 6u);
  EXPECT_FALSE(m_Gestures.back()[0].m_Set);
  EXPECT_EQ(Touch::FingerCount(), 0);
}

TEST_F(TouchTest, DeltasAgesAndPositions) {
  const float dt = 0.02f;
  InputQueue::FingerDown(4, {10, 20});
  Frames(1, dt);
  Finger* f = Touch::FindFinger(4);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->ScreenDelta(), Vector2(0, 0));
  // Several moves between two frames make one delta.
  InputQueue::FingerMove(4, {12, 25});
  InputQueue::FingerMove(4, {15, 40});
  Frames(1, dt);
  EXPECT_EQ(f->ScreenDelta(), Vector2(5, 20));
  EXPECT_EQ(f->m_LastScreenPosition, Vector2(10, 20));
  Frames(1, dt);
  EXPECT_EQ(f->ScreenDelta(), Vector2(0, 0));
  EXPECT_EQ(f->m_StartScreenPosition, Vector2(10, 20));
  EXPECT_EQ(f->StartScreenDelta(), Vector2(5, 20));
  EXPECT_NEAR(f->m_Age, 2 * dt, 1e-6f);
  // The lift's own movement is in the last delta.
  InputQueue::FingerUp(4, {7, 40});
  Frames(1, dt);
  EXPECT_EQ(m_Gestures.back()[0].ScreenDelta(), Vector2(-8, 0));
}

TEST_F(TouchTest, FingersStayInTheOrderTheyWentDown) {
  auto ids = [] {
    std::vector<int> out;
    for (const Finger* f : Touch::Fingers()) out.push_back(f->m_Index);
    return out;
  };
  InputQueue::FingerDown(3, {0, 0});
  Frames(1);
  InputQueue::FingerDown(1, {0, 0});
  InputQueue::FingerDown(8, {0, 0});
  Frames(1);
  EXPECT_EQ(ids(), (std::vector<int>{3, 1, 8}));
  InputQueue::FingerUp(3, {0, 0});
  Frames(1);
  EXPECT_EQ(ids(), (std::vector<int>{3, 1, 8}));  // listed for its last frame
  InputQueue::FingerDown(3, {5, 5});
  Frames(1);
  // Back down with the same id: a new finger, last in line.
  EXPECT_EQ(ids(), (std::vector<int>{1, 8, 3}));
  EXPECT_EQ(Touch::FindFinger(3)->m_StartScreenPosition, Vector2(5, 5));
  EXPECT_EQ(Touch::FindFinger(3)->m_Age, 0.0f);
}

TEST_F(TouchTest, StrayEventsAreIgnored) {
  // A move and an up for a finger that never went down, and a second down without an up.
  InputQueue::FingerMove(9, {1, 1});
  InputQueue::FingerUp(9, {1, 1});
  Frames(1);
  EXPECT_TRUE(TakeEvents().empty());
  InputQueue::FingerDown(2, {0, 0});
  Frames(1);
  InputQueue::FingerDown(2, {30, 0});
  Frames(1);
  EXPECT_EQ(TakeEvents(), (Events{"down 2", "gesture 2", "gesture 2"}));
  EXPECT_EQ(Touch::FingerCount(), 1);
  EXPECT_EQ(Touch::FindFinger(2)->ScreenDelta(), Vector2(30, 0));
}

TEST_F(TouchTest, ScreenDeltaOfAGestureIsTheMeanMovement) {
  InputQueue::FingerDown(0, {0, 0});
  InputQueue::FingerDown(1, {100, 0});
  Frames(1);
  InputQueue::FingerMove(0, {10, 4});
  InputQueue::FingerMove(1, {130, 0});
  Frames(1);
  EXPECT_EQ(Touch::ScreenDelta(Touch::Fingers()), Vector2(20, 2));
  EXPECT_EQ(Touch::ScreenDelta({}), Vector2(0, 0));
}

}  // namespace
