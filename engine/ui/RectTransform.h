#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace Orvane::Engine {

class LayoutGroup;

// Where an interface object sits in its parent's rectangle and how big it is: anchors
// (fractions of the parent's rectangle, min and max corner), a pivot (a fraction of its own
// rectangle), the pivot's offset from the anchors' reference point, and the size beyond the
// anchors' span. With both anchors at one point the size is m_SizeDelta; with anchors spread
// apart the rectangle stretches with the parent. Canvas units throughout (reference pixels for
// a scaled screen canvas).
//
// The rectangle is cached and worked out again only when an input or the parent's rectangle
// changed. The object's Transform carries the result: its local x and y are the pivot's place
// in the parent's space (origin at the parent's pivot); z, rotation and scale stay the
// object's own, and scale and rotate what it draws. Moving the Transform's x or y from code (a
// world position, a tween) moves m_AnchoredPosition by as much, so interface objects can be
// placed like any other object.
//
// A root has no rectangle above it: a root canvas (whose size the canvas sets) or an object
// outside any canvas (m_SizeDelta is its size). An object under a canvas without a rect
// transform of its own passes its parent's rectangle through to its children.
class RectTransform : public Component {
 public:
  Vector2 m_AnchorMin{0.5f, 0.5f};
  Vector2 m_AnchorMax{0.5f, 0.5f};
  Vector2 m_AnchoredPosition{0.0f, 0.0f};
  Vector2 m_SizeDelta{100.0f, 100.0f};
  Vector2 m_Pivot{0.5f, 0.5f};

  static void Describe(Schema<RectTransform>& s);

  // The rectangle in the object's own space, origin at the pivot, brought up to date first
  // (parents included).
  const Rect& GetRect();
  Vector2 Size() { return GetRect().Size(); }
  // The rectangle as the last layout left it, without bringing it up to date.
  const Rect& LaidOutRect() const { return m_Rect; }
  // The world position of a point of the rectangle given as fractions (0.5, 0.5: its centre).
  Vector3 WorldPoint(const Vector2& fraction);
  // The rectangle's corners in world space: bottom-left, bottom-right, top-right, top-left.
  void GetWorldCorners(Vector3 (&corners)[4]);
  // The rect transform this one is placed in (the nearest one above), or null for a root.
  RectTransform* ParentRect() const;

  void SetAnchors(const Vector2& min, const Vector2& max);
  // Sets m_SizeDelta so that the rectangle is `size` with the current anchors.
  void SetSize(const Vector2& size);
  // Sets both anchors to `point`, keeping the rectangle's size.
  void SetAnchorPoint(const Vector2& point);

  // Brings the rectangle up to date from `parent`'s (already up to date; null for a root) and
  // writes the pivot's place into the Transform. The canvas walk calls this top-down.
  void UpdateLayout(const RectTransform* parent);
  // Grows whenever the rectangle changes.
  uint32_t Version() const { return m_Version; }
  // For a root canvas: the size it gives its root rectangle (the screen's, scaled).
  void SetDrivenSize(const Vector2& size);
  void ClearDrivenSize();
  // For layout groups: the group that places this object's children.
  void SetLayoutGroup(LayoutGroup* group);

 private:
  // What the cached rectangle was worked out from.
  struct Inputs {
    Vector2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, sizeDelta{0.0f}, anchoredPosition{0.0f};
    Rect parent;
    Vector2 driven{0.0f};
    bool hasParent = false, hasDriven = false;
    friend bool operator==(const Inputs&, const Inputs&) = default;
  };
  void EnsureUpToDate();

  Rect m_Rect;
  Inputs m_Inputs;
  bool m_Computed = false;
  uint32_t m_Version = 0;
  // The pivot's place last written into the Transform (local x, y).
  Vector2 m_Written{0.0f};
  bool m_HasWritten = false;
  Vector2 m_DrivenSize{0.0f};
  bool m_HasDrivenSize = false;
  Ref<Component> m_LayoutGroup;
};

}  // namespace Orvane::Engine
