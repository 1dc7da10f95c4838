#pragma once

#include "engine/core/Math.h"

namespace Orvane::Engine {

// The mouse as a pointing device of its own, beside its part as the first finger (Touch): its
// movement while locked, for first-person views. Locked, the platform hides the cursor, keeps it
// in the window and reports movement without end (SDL's relative mode); unlocked, the mouse is
// only the first finger. Each runtime has its own; these calls reach the current runtime's.
class Mouse {
 public:
  // Pixels moved this frame while locked: x to the right, y up. Zero while unlocked.
  static Vector2 Delta();
  // Asks the platform to lock the cursor (or to let it go). The request holds until changed.
  static void SetLocked(bool locked);
  // Holds a lock asked for in abeyance (a debug panel that needs the cursor while it is open).
  static void SetLockSuspended(bool suspended);
  // The lock the platform should apply now: asked for and not suspended.
  static bool IsLocked();
  static bool IsLockRequested();

 private:
  friend class InputSystem;
  struct State {
    Vector2 m_Delta{0.0f};
    bool m_Locked = false;
    bool m_Suspended = false;
  };
  static State& Current();
  static void BeginFrame() { Current().m_Delta = Vector2(0.0f); }
  static void Move(Vector2 delta) {
    if (IsLocked()) Current().m_Delta += delta;
  }
  static void Reset() { Current() = State{}; }
};

}  // namespace Orvane::Engine
