#pragma once

#include <array>

#include "engine/input/Key.h"

namespace Orvane::Engine {

// Key state for this frame, updated by InputSystem at the start of the frame. A key pressed and
// released between two frames reads down and up in the same frame (and not held). Each runtime
// has its own keys; these calls read the current runtime's.
class Keyboard {
 public:
  // Held down now.
  static bool GetKey(Key key);
  // Went down this frame (repeats of a held key do not count).
  static bool GetKeyDown(Key key);
  // Went up this frame.
  static bool GetKeyUp(Key key);

 private:
  friend class InputSystem;
  static void Reset();
  static void BeginFrame();
  static void Press(Key key);
  static void Release(Key key);
  static int IndexOf(Key key);

  // One runtime's keys.
  struct State {
    std::array<bool, KEY_COUNT> m_Held{};
    std::array<bool, KEY_COUNT> m_Down{};
    std::array<bool, KEY_COUNT> m_Up{};
  };
  static State& Current();
};

}  // namespace Orvane::Engine
