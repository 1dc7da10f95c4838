#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/input/Finger.h"

namespace Orvane::Engine {

// The touch toolkit: the fingers on the screen and their notifications, updated by
// InputSystem at the start of each frame from what InputQueue collected. Each runtime has its
// own fingers and listeners; these calls reach the current runtime's.
//
// Order within a frame, after this frame's events were applied:
//   1. OnFingerClaim for each finger that went down, in the order it went down: an interface
//      that finds the finger on one of its widgets sets the finger's m_StartedOverUi here;
//   2. OnFingerDown for each finger that went down, in the order it went down;
//   3. OnGesture once, with every finger of the frame, if there is at least one;
//   4. OnFingerUp for each finger that lifted, in the order it lifted.
// So every listener of 2 to 4 already knows which fingers belong to the interface; steering
// skips those.
// A finger that goes down and up between two frames (a quick tap) gets all three. A lifted
// finger stays in Fingers() (with m_Set false) until the next frame, so the movement of its
// last frame still reaches the gesture.
class Touch {
 public:
  // The fingers of this frame in the order they went down.
  static const std::vector<Finger*>& Fingers() { return Current().m_Fingers; }
  static int FingerCount() { return static_cast<int>(Fingers().size()); }
  // The finger of this frame with id `index` (a touching one before a lifted one), or nullptr.
  static Finger* FindFinger(int index);
  // Mean ScreenDelta of `fingers` (zero when empty): the steering movement of a gesture.
  static Vector2 ScreenDelta(const std::vector<Finger*>& fingers);

  // For the interface only: decide here whether a new finger is the interface's.
  static Signal<Finger&>& OnFingerClaim() { return Current().m_FingerClaim; }
  static Signal<Finger&>& OnFingerDown() { return Current().m_FingerDown; }
  static Signal<Finger&>& OnFingerUp() { return Current().m_FingerUp; }
  // Every frame while at least one finger touches, with Fingers().
  static Signal<const std::vector<Finger*>&>& OnGesture() { return Current().m_Gesture; }

 private:
  friend class InputSystem;
  // One runtime's fingers and listeners.
  struct State {
    std::vector<Finger*> m_Fingers;
    // Storage for fingers, reused; a Finger's address stays fixed while it is handed out.
    std::vector<std::unique_ptr<Finger>> m_Pool;
    std::vector<Finger*> m_Free;
    Signal<Finger&> m_FingerClaim;
    Signal<Finger&> m_FingerDown;
    Signal<Finger&> m_FingerUp;
    Signal<const std::vector<Finger*>&> m_Gesture;
  };
  static State& Current();
  // Forgets every finger (listeners stay).
  static void Reset();
  static Finger* NewFinger();
  static void ReleaseLifted();
};

}  // namespace Orvane::Engine
