#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {

class Canvas;
class Component;
class Graphic;
class PointerHandler;
class RectTransform;
class UiRegistry;
struct Finger;
struct PointerEvent;

// Sends fingers to interface elements, and keeps the interface's fingers from steering.
//
// A finger that goes down over a graphic that catches pointers (m_RaycastTarget, not under a
// canvas group that lets pointers through, inside the masks above it) belongs to the interface:
// the router sets its Finger::m_StartedOverUi before any other touch listener hears of it. The
// topmost such graphic wins: canvases in decreasing sort order (the later-enabled first among
// equals), within a canvas the one drawn last. The press goes to the nearest PointerHandler
// above the graphic (on its object or a parent, within its canvas); a handler that does not
// accept pointers swallows it. A finger that goes down anywhere else is a steering finger: it
// presses nothing, whatever it crosses later. World canvases take no pointers.
class PointerRouter {
 public:
  struct Hit {
    Graphic* m_Graphic = nullptr;
    Canvas* m_Canvas = nullptr;
  };

  explicit PointerRouter(UiRegistry& registry);

  // The topmost graphic catching pointers at a screen position, laid out as of now.
  Hit Raycast(const Vector2& screen);
  // Whether `screen` is over the rectangle of `rect` as drawn (its canvas's mapping, its own
  // transform).
  static bool IsOver(RectTransform& rect, const Vector2& screen);
  // Converts a screen position into `rect`'s own space (origin at its pivot).
  static Vector2 ScreenToLocal(RectTransform& rect, const Vector2& screen);
  // The screen position of a point of `rect` given as fractions (0.5, 0.5: its centre): where a
  // test or the bot puts a finger to press it.
  static Vector2 LocalToScreen(RectTransform& rect, const Vector2& fraction = Vector2(0.5f));
  // Handlers held by a finger now.
  size_t PressCount() const { return m_Presses.size(); }

  // Touch notifications (UiRegistry connects them).
  void OnFingerDown(Finger& finger);
  void OnGesture(const std::vector<Finger*>& fingers);
  void OnFingerUp(Finger& finger);

 private:
  struct Press {
    int finger = -1;
    Ref<Component> handler;
    Vector2 pressPosition{0.0f};
    bool inside = true;
  };
  PointerEvent EventFor(const Press& press, const Finger& finger) const;

  UiRegistry& m_Registry;
  std::vector<Press> m_Presses;
};

}  // namespace Orvane::Engine
