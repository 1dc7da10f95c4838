#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/input/Finger.h"

namespace Orvane::Engine {

// The touch toolkit: the fingers on the screen and their notifications, updated by
// InputSystem at the start of each frame from what InputQueue collected.
//
// Order within a frame, after this frame's events were applied:
//   1. OnFingerDown for each finger that went down, in the order it went down;
//   2. OnGesture once, with every finger of the frame, if there is at least one;
//   3. OnFingerUp for each finger that lifted, in the order it lifted.
// A finger that goes down and up between two frames (a quick tap) gets all three. A lifted
// finger stays in Fingers() (with m_Set false) until the next frame, so the movement of its
// last frame still reaches the gesture.
class Touch {
 public:
  // The fingers of this frame in the order they went down.
  static const std::vector<Finger*>& Fingers() { return s_Fingers; }
  static int FingerCount() { return static_cast<int>(s_Fingers.size()); }
  // The finger of this frame with id `index` (a touching one before a lifted one), or nullptr.
  static Finger* FindFinger(int index);
  // Mean ScreenDelta of `fingers` (zero when empty): the steering movement of a gesture.
  static Vector2 ScreenDelta(const std::vector<Finger*>& fingers);

  static Signal<Finger&>& OnFingerDown() { return s_FingerDown; }
  static Signal<Finger&>& OnFingerUp() { return s_FingerUp; }
  // Every frame while at least one finger touches, with Fingers().
  static Signal<const std::vector<Finger*>&>& OnGesture() { return s_Gesture; }

 private:
  friend class InputSystem;
  // Forgets every finger (listeners stay).
  static void Reset();
  static Finger* NewFinger();
  static void ReleaseLifted();

  static inline std::vector<Finger*> s_Fingers;
  // Storage for fingers, reused; a Finger's address stays fixed while it is handed out.
  static inline std::vector<std::unique_ptr<Finger>> s_Pool;
  static inline std::vector<Finger*> s_Free;
  static inline Signal<Finger&> s_FingerDown;
  static inline Signal<Finger&> s_FingerUp;
  static inline Signal<const std::vector<Finger*>&> s_Gesture;
};

}  // namespace Orvane::Engine
