#include <gtest/gtest.h>

#include "engine/input/Mouse.h"
#include "tests/engine/input/InputFixture.h"

using namespace Orvane::Engine;

namespace {

class MouseTest : public Orvane::Testing::InputFixture {};

TEST_F(MouseTest, MovementCountsForTheFrameOnlyWhileTheLockHolds) {
  struct Step {
    bool locked;
    bool suspended;
    Vector2 moved;
  };
  const Step steps[] = {
      {false, false, Vector2(0.0f)},  // unlocked: the mouse is only the first finger
      {true, false, Vector2(7, -3)},  // both moves of the frame add up
      {true, true, Vector2(0.0f)},    // held off (a debug panel shows the cursor)
      {true, false, Vector2(7, -3)},
  };
  for (const Step& s : steps) {
    Mouse::SetLocked(s.locked);
    Mouse::SetLockSuspended(s.suspended);
    EXPECT_EQ(Mouse::IsLocked(), s.locked && !s.suspended);
    EXPECT_EQ(Mouse::IsLockRequested(), s.locked);
    InputQueue::MouseMove({5, -1});
    InputQueue::MouseMove({2, -2});
    Frames(1);
    EXPECT_EQ(Mouse::Delta(), s.moved);
    Frames(1);  // a frame without movement reads still
    EXPECT_EQ(Mouse::Delta(), Vector2(0.0f));
  }
  EXPECT_TRUE(TakeEvents().empty());  // no finger moved
}

}  // namespace
