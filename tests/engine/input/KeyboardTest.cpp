/*
 * Checks how queued key events become the held, down and up state of a frame. Down and up last for
 * one frame and held lasts until the release, so each check queues events, runs a frame and reads
 * the three flags together.
 */
#include <gtest/gtest.h>

#include "engine/input/InputQueue.h"
#include "engine/input/Keyboard.h"
#include "tests/engine/input/InputFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::InputFixture;

namespace {

using KeyboardTest = InputFixture;

struct KeyState {
  bool held, down, up;
  friend bool operator==(const KeyState&, const KeyState&) = default;
};
KeyState Read(Key key) { return {Keyboard::GetKey(key), Keyboard::GetKeyDown(key), Keyboard::GetKeyUp(key)}; }

TEST_F(KeyboardTest, DownAndUpAreEdgesOfOneFrame) {
  struct Step {
    std::vector<InputQueue::Event::Type> events;
    KeyState expected;
  };
  using T = InputQueue::Event::Type;
  // The rows run in sequence on one keyboard, so each starts from the state the row before it
  // left. The second KeyDown is a repeat only because the first is still held.
  const Step steps[] = {
      {{T::KeyDown}, {true, true, false}},
      {{}, {true, false, false}},
      {{T::KeyDown}, {true, false, false}},  // a repeat of a held key
      {{T::KeyUp}, {false, false, true}},
      {{}, {false, false, false}},
      {{T::KeyUp}, {false, false, false}},            // an up of a key not held
      {{T::KeyDown, T::KeyUp}, {false, true, true}},  // pressed and released between frames
      {{}, {false, false, false}},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    for (T type : steps[i].events) type == T::KeyDown ? InputQueue::KeyDown(Key::Space) : InputQueue::KeyUp(Key::Space);
    Frames(1);
    EXPECT_EQ(Read(Key::Space), steps[i].expected);
    // Return gets no event in any row, so nothing done to Space may show here.
    EXPECT_EQ(Read(Key::Return), (KeyState{false, false, false}));
  }
}

TEST_F(KeyboardTest, KeysAreIndependentAndUnknownIsNeverHeld) {
  InputQueue::KeyDown(Key::A);
  InputQueue::KeyDown(Key::F12);
  InputQueue::KeyDown(Key::Unknown);
  Frames(1);
  InputQueue::KeyUp(Key::A);
  // The frame between down and up separates the edges: A shows only its release, while F12 has
  // lost its down edge and is still held.
  Frames(1);
  EXPECT_EQ(Read(Key::A), (KeyState{false, false, true}));
  EXPECT_EQ(Read(Key::F12), (KeyState{true, false, false}));
  EXPECT_EQ(Read(Key::Unknown), (KeyState{false, false, false}));
}

}  // namespace
