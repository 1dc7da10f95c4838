/*
 * Queues drags, taps and key presses, runs frames and checks the touch notifications and key
 * states that come out. A call only schedules its action, and the frames then play it. Actions on
 * one finger wait for each other, while different fingers advance together.
 */
#include <gtest/gtest.h>

#include "engine/input/InputInjector.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Touch.h"
#include "tests/engine/input/InputFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::InputFixture;

namespace {

using InputInjectorTest = InputFixture;

// Sum of the finger's deltas over every gesture it took part in.
Vector2 TotalMovement(const std::vector<std::vector<Finger>>& gestures, int finger) {
  Vector2 sum(0.0f);
  for (const auto& fingers : gestures)
    for (const Finger& f : fingers)
      if (f.m_Index == finger) sum += f.ScreenDelta();
  return sum;
}

TEST_F(InputInjectorTest, DragsAddUpToTheRequestedMovement) {
  struct Case {
    Vector2 from, to;
    int frames;
  };
  const Case cases[] = {{{100, 200}, {400, 200}, 10},
                        {{270, 480}, {263.3f, 911.7f}, 7},
                        {{0, 0}, {-50, 20}, 1},
                        {{10, 10}, {10, 10}, 3},
                        {{5, 5}, {45, 5}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frames << " frames");
    // One fixture serves all the cases, so its records are emptied to make the counts and the
    // first and last events below belong to this case.
    m_Gestures.clear();
    TakeEvents();
    InputInjector::Drag(c.from, c.to, c.frames);
    EXPECT_FALSE(InputInjector::IsIdle());
    // A drag of 0 frames plays like one of 1. The down takes a frame of its own, so a 10-frame
    // drag needs 11.
    const int frames = std::max(c.frames, 1);
    Frames(frames + 1);
    EXPECT_TRUE(InputInjector::IsIdle());
    // Down in the first frame, up in the last, a gesture in each.
    EXPECT_EQ(m_Gestures.size(), static_cast<size_t>(frames + 1));
    const Vector2 total = TotalMovement(m_Gestures, 0);
    EXPECT_NEAR(total.x, c.to.x - c.from.x, 1e-3f);
    EXPECT_NEAR(total.y, c.to.y - c.from.y, 1e-3f);
    EXPECT_EQ(m_Events.front(), "down 0");
    EXPECT_EQ(m_Events.back(), "up 0");
    // A lifted finger is still listed in the frame of its up and is gone one frame later.
    Frames(1);
    EXPECT_EQ(Touch::FingerCount(), 0);
  }
}

TEST_F(InputInjectorTest, FingersRunSideBySideAndActionsOnOneFingerQueueUp) {
  InputInjector::Drag({0, 0}, {100, 0}, 4, 0);
  InputInjector::Drag({500, 0}, {500, 60}, 2, 1);
  InputInjector::Tap({7, 7}, 0);
  // Finger 1 goes down in frame 1 and lifts in frame 3, where it still counts, so both fingers are
  // listed.
  Frames(3);
  EXPECT_EQ(Touch::FingerCount(), 2);
  // Finger 0 ends its drag in frame 5 and only then starts the tap, which the 8 frames run so far
  // leave room for.
  Frames(5);
  EXPECT_TRUE(InputInjector::IsIdle());
  EXPECT_EQ(TakeEvents(),
            (std::vector<std::string>{"down 0", "down 1", "gesture 0 1", "gesture 0 1", "gesture 0 1", "up 1",
                                      "gesture 0", "gesture 0", "up 0", "down 0", "gesture 0", "gesture 0", "up 0"}));
}

TEST_F(InputInjectorTest, KeyPressHoldsForTheGivenFrames) {
  InputInjector::PressKey(Key::Left, 3);
  std::vector<bool> held;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    held.push_back(Keyboard::GetKey(Key::Left));
  }
  EXPECT_EQ(held, (std::vector<bool>{true, true, true, false, false}));
}

}  // namespace
