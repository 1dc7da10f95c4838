#pragma once

#include <array>

#include "engine/input/Key.h"

namespace Orvane::Engine {

// Key state for this frame, updated by InputSystem at the start of the frame. A key pressed and
// released between two frames reads down and up in the same frame (and not held).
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

  static inline std::array<bool, KEY_COUNT> s_Held{};
  static inline std::array<bool, KEY_COUNT> s_Down{};
  static inline std::array<bool, KEY_COUNT> s_Up{};
};

}  // namespace Orvane::Engine
