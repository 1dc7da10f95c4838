#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace Orvane::Engine {

// One pointer (finger) as an interface element sees it. Screen pixels, origin at the
// bottom-left (see Screen).
struct PointerEvent {
  // The finger's id (Finger::m_Index).
  int32_t m_PointerId = 0;
  Vector2 m_Position{0.0f};
  Vector2 m_PressPosition{0.0f};
  // Movement since the last frame.
  Vector2 m_Delta{0.0f};
  // Over the element that took the press.
  bool m_Inside = false;
};

// What an interface element does with the pointers that press it. The pointer router sends a
// press to the nearest handler above (or on) the topmost graphic under the finger, then that
// finger's movement, enter, exit and release to the same handler until it lifts; a release
// over the handler is also a click. Down, up, click, enter and exit arrive in the input step
// at the start of the frame, with the rest of the touch notifications.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  // Each frame the pressing finger moved.
  virtual void OnDrag(const PointerEvent&) {}
  // False (a selectable that is not interactable): presses are swallowed, not handled; the
  // finger still belongs to the interface.
  virtual bool AcceptsPointer() const { return true; }
};

}  // namespace Orvane::Engine
