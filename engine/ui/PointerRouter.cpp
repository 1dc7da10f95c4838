/*
 * Sends finger presses to interface components. OnFingerDown finds the topmost graphic through
 * Raycast and its handler through FindHandler, then records a Press; OnGesture and OnFingerUp find
 * that record by finger index, so a finger keeps its handler wherever it moves. m_StartedOverUi
 * marks the finger as the interface's, even when no handler took the press. Handlers are fetched
 * again through their Ref after a hook, which may have removed or disabled them.
 */
#include "engine/ui/PointerRouter.h"

#include <algorithm>

#include "engine/input/Finger.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRegistry.h"
#include "engine/ui/detail/CanvasWalk.h"

namespace Orvane::Engine {

namespace {
// Room set aside up front, not a limit: further presses make the list grow.
constexpr size_t RESERVED_PRESSES = 10;

// Gives null for a component that is not also a PointerHandler.
PointerHandler* HandlerOf(Component* component) { return dynamic_cast<PointerHandler*>(component); }

// The nearest handler on the graphic's object or above it, up to its root canvas's object.
Component* FindHandler(Graphic& graphic) {
  for (SceneObject* o = &graphic.GetSceneObject(); o; o = o->Parent()) {
    for (const auto& c : o->Components())
      if (HandlerOf(c.get()) && c->IsActiveAndEnabled()) return c.get();
    // Checked after the object's components, so a handler on the root canvas itself is still
    // found.
    if (const Canvas* canvas = o->Get<Canvas>(); canvas && canvas->IsRootCanvas()) break;
  }
  return nullptr;
}

// From the rectangle's local space through the world to the root canvas's target; without a
// canvas, world space stands in for the target.
Matrix4 ToTarget(RectTransform& rect) {
  Canvas* canvas = rect.FindInParents<Canvas>(true);
  const Matrix4 world = rect.GetTransform().LocalToWorld();
  return canvas ? canvas->RootCanvas()->WorldToTarget() * world : world;
}
}  // namespace

PointerRouter::PointerRouter(UiRegistry& registry) : m_Registry(registry) { m_Presses.reserve(RESERVED_PRESSES); }

Vector2 PointerRouter::ScreenToLocal(RectTransform& rect, const Vector2& screen) {
  // The result is dropped: the call is made for its effect, before ToTarget reads the transform.
  rect.GetRect();
  const Vector4 local = glm::inverse(ToTarget(rect)) * Vector4(screen, 0.0f, 1.0f);
  return Vector2(local);
}

Vector2 PointerRouter::LocalToScreen(RectTransform& rect, const Vector2& fraction) {
  const Vector2 local = rect.GetRect().PointAt(fraction);
  return Vector2(ToTarget(rect) * Vector4(local, 0.0f, 1.0f));
}

bool PointerRouter::IsOver(RectTransform& rect, const Vector2& screen) {
  // Tested in local space, so a rotated or scaled rectangle is hit by its real shape and not by
  // its screen box.
  return rect.GetRect().Contains(ScreenToLocal(rect, screen));
}

PointerRouter::Hit PointerRouter::Raycast(const Vector2& screen) {
  Hit hit;
  // There is no early exit: a hit in a later canvas replaces one from an earlier canvas.
  for (Canvas* canvas : m_Registry.SortedCanvases()) {
    if (!canvas->IsScreenSpace()) continue;
    // Walked in draw order: the last graphic found is the topmost.
    detail::WalkCanvas(*canvas, [&](const detail::UiWalkNode& node) {
      if (!node.m_Rect || node.m_GraphicCount == 0 || !node.m_State->m_BlocksRaycasts) return;
      // The clip is compared with the screen point itself, while the rectangle below needs the
      // point in local space.
      if (node.m_State->m_Clips && !node.m_State->m_Clip.Contains(screen)) return;
      Graphic* catcher = nullptr;
      for (int i = 0; i < node.m_GraphicCount; ++i)
        if (node.m_Graphics[i]->m_RaycastTarget) catcher = node.m_Graphics[i];
      // An object whose graphics all decline raycasts lets the press through to what was drawn
      // before it.
      if (!catcher) return;
      const Vector4 local = glm::inverse(node.m_ToTarget) * Vector4(screen, 0.0f, 1.0f);
      if (node.m_Rect->LaidOutRect().Contains(Vector2(local))) hit = {catcher, canvas};
    });
  }
  return hit;
}

PointerEvent PointerRouter::EventFor(const Press& press, const Finger& finger) const {
  PointerEvent e;
  e.m_PointerId = finger.m_Index;
  e.m_Position = finger.m_ScreenPosition;
  e.m_PressPosition = press.pressPosition;
  e.m_Delta = finger.ScreenDelta();
  e.m_Inside = press.inside;
  return e;
}

void PointerRouter::OnFingerDown(Finger& finger) {
  // Claimed already by a layer drawn over the interface (the debug panel): nothing under it
  // is pressed.
  if (finger.m_StartedOverUi) return;
  const Hit hit = Raycast(finger.m_ScreenPosition);
  Component* handler = hit.m_Graphic ? FindHandler(*hit.m_Graphic) : nullptr;
  // A press anywhere but on the selection ends it.
  if (Selectable* selected = m_Registry.m_Selected.Get(); selected && selected != handler) selected->Deselect();
  if (!hit.m_Graphic) return;
  // Claimed before the handler is looked at, so a graphic with no handler, or with one that
  // declines, still keeps the finger for the interface.
  finger.m_StartedOverUi = true;
  if (!handler || !HandlerOf(handler)->AcceptsPointer()) return;
  // The press starts as inside, so no enter is sent for it; the first crossing reported is an
  // exit.
  Press press{finger.m_Index, Ref<Component>(handler), finger.m_ScreenPosition, true};
  m_Presses.push_back(press);
  HandlerOf(handler)->OnPointerDown(EventFor(press, finger));
}

void PointerRouter::OnGesture(const std::vector<Finger*>& fingers) {
  for (const Finger* finger : fingers) {
    if (!finger->m_StartedOverUi) continue;
    for (Press& press : m_Presses) {
      if (press.finger != finger->m_Index) continue;
      Component* handler = press.handler.Get();
      // The press is kept while its handler is disabled, so events resume if it is enabled before
      // the finger lifts.
      if (!handler || !handler->IsActiveAndEnabled()) continue;
      auto* rect = handler->Get<RectTransform>();
      const bool inside = rect && IsOver(*rect, finger->m_ScreenPosition);
      if (inside != press.inside) {
        // Stored before the hook runs, so the event carries the new state.
        press.inside = inside;
        // Hooks may change the handler's state; it is fetched again for the next call.
        if (inside)
          HandlerOf(handler)->OnPointerEnter(EventFor(press, *finger));
        else
          HandlerOf(handler)->OnPointerExit(EventFor(press, *finger));
      }
      // Drags go on outside the rectangle too; m_Inside in the event tells the two apart.
      if (finger->ScreenDelta() != Vector2(0.0f))
        if (Component* h = press.handler.Get(); h && h->IsActiveAndEnabled())
          HandlerOf(h)->OnDrag(EventFor(press, *finger));
    }
  }
}

void PointerRouter::OnFingerUp(Finger& finger) {
  if (!finger.m_StartedOverUi) return;
  for (size_t i = 0; i < m_Presses.size(); ++i) {
    if (m_Presses[i].finger != finger.m_Index) continue;
    // Copied and removed before any hook runs, so the press is gone even if the handler is, and a
    // hook cannot disturb the record in use.
    const Press press = m_Presses[i];
    m_Presses.erase(m_Presses.begin() + static_cast<std::ptrdiff_t>(i));
    Component* handler = press.handler.Get();
    if (!handler || !handler->IsActiveAndEnabled()) return;
    const PointerEvent e = EventFor(press, finger);
    HandlerOf(handler)->OnPointerUp(e);
    // The click follows the up and asks everything again, as OnPointerUp may have changed it.
    // Whether the finger is inside comes from the last OnGesture, not from a new test here.
    if (Component* h = press.handler.Get();
        h && press.inside && h->IsActiveAndEnabled() && HandlerOf(h)->AcceptsPointer())
      HandlerOf(h)->OnPointerClick(e);
    return;
  }
}

}  // namespace Orvane::Engine
