#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace Orvane::Engine::detail {

// What an object of a canvas inherits from above it as the walk goes down.
struct UiWalkState {
  // Target pixels; m_Clips false: nothing clips.
  Rect m_Clip;
  bool m_Clips = false;
  float m_Alpha = 1.0f;
  bool m_BlocksRaycasts = true;
};

// One object reached by the walk: its rect transform (null when it has none), its graphics (up
// to four), the matrix from its own space to target pixels (screen canvases) or world space.
struct UiWalkNode {
  static constexpr int MAX_GRAPHICS = 4;
  SceneObject* m_Object = nullptr;
  RectTransform* m_Rect = nullptr;
  Graphic* m_Graphics[MAX_GRAPHICS] = {};
  int m_GraphicCount = 0;
  Matrix4 m_ToTarget{1.0f};
  const UiWalkState* m_State = nullptr;
};

// The axis-aligned target-pixel box of a rectangle drawn through `toTarget`.
inline Rect TargetBox(const Rect& r, const Matrix4& toTarget) {
  const Vector2 corners[4] = {r.m_Min, {r.m_Max.x, r.m_Min.y}, r.m_Max, {r.m_Min.x, r.m_Max.y}};
  Rect box{Vector2(1e30f), Vector2(-1e30f)};
  for (const Vector2& c : corners) {
    const Vector4 p = toTarget * Vector4(c, 0.0f, 1.0f);
    box.m_Min = glm::min(box.m_Min, Vector2(p));
    box.m_Max = glm::max(box.m_Max, Vector2(p));
  }
  return box;
}

template <class Visit>
void WalkObject(SceneObject& object, const RectTransform* parentRect, const UiWalkState& inherited,
                const Canvas& canvas, Visit& visit) {
  if (!object.ActiveInHierarchy()) return;
  UiWalkNode node;
  node.m_Object = &object;
  UiWalkState state = inherited;
  const Mask* mask = nullptr;
  for (const auto& c : object.Components()) {
    Component* component = c.get();
    if (!node.m_Rect)
      if (auto* rt = dynamic_cast<RectTransform*>(component)) {
        node.m_Rect = rt;
        continue;
      }
    if (!component->IsActiveAndEnabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(component)) {
      if (node.m_GraphicCount < UiWalkNode::MAX_GRAPHICS) node.m_Graphics[node.m_GraphicCount++] = g;
    } else if (auto* group = dynamic_cast<CanvasGroup*>(component)) {
      state.m_Alpha *= group->m_Alpha;
      state.m_BlocksRaycasts = state.m_BlocksRaycasts && group->m_BlocksRaycasts;
    } else if (auto* m = dynamic_cast<Mask*>(component)) {
      mask = m;
    }
  }
  if (node.m_Rect) node.m_Rect->UpdateLayout(parentRect);
  node.m_ToTarget = canvas.WorldToTarget() * object.GetTransform().LocalToWorld();
  node.m_State = &state;
  visit(node);

  // Masks clip what is below them on screen canvases; world canvases are not clipped.
  UiWalkState below = state;
  if (mask && node.m_Rect && canvas.IsScreenSpace()) {
    const Rect box = TargetBox(node.m_Rect->LaidOutRect(), node.m_ToTarget);
    below.m_Clip = below.m_Clips ? below.m_Clip.Intersection(box) : box;
    below.m_Clips = true;
  }
  const RectTransform* childParent = node.m_Rect ? node.m_Rect : parentRect;
  for (const auto& child : object.Children()) WalkObject(*child, childParent, below, canvas, visit);
}

// Visits `canvas` and everything below it depth first (children after their parent, in
// order), laying each rect transform out on the way: `visit(const UiWalkNode&)`.
template <class Visit>
void WalkCanvas(Canvas& canvas, Visit&& visit) {
  canvas.UpdateRoot();
  const UiWalkState root;
  WalkObject(canvas.GetSceneObject(), nullptr, root, canvas, visit);
}

}  // namespace Orvane::Engine::detail
