/*
 * Works out an interface object's rectangle from its anchors and its parent's rectangle, and keeps
 * the Transform in step. Reads through GetRect first update the chain of parents from the root
 * down. UpdateLayout then takes in outside moves, refreshes the cached rectangle, writes the
 * pivot's place and lets the layout group arrange the children, in that order.
 */
#include "engine/ui/RectTransform.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

namespace Orvane::Engine {

void RectTransform::Describe(Schema<RectTransform>& s) {
  s.Field("m_AnchorMin", &RectTransform::m_AnchorMin);
  s.Field("m_AnchorMax", &RectTransform::m_AnchorMax);
  s.Field("m_AnchoredPosition", &RectTransform::m_AnchoredPosition);
  s.Field("m_SizeDelta", &RectTransform::m_SizeDelta);
  s.Field("m_Pivot", &RectTransform::m_Pivot);
}

RectTransform* RectTransform::ParentRect() const {
  const SceneObject& self = GetSceneObject();
  // A root canvas ends the search even when objects above it have rectangles.
  if (const Canvas* canvas = self.Get<Canvas>(); canvas && canvas->IsRootCanvas()) return nullptr;
  for (SceneObject* o = self.Parent(); o; o = o->Parent())
    if (RectTransform* rt = o->Get<RectTransform>()) return rt;
  return nullptr;
}

void RectTransform::EnsureUpToDate() {
  RectTransform* parent = ParentRect();
  if (parent) {
    parent->EnsureUpToDate();
  } else if (Canvas* canvas = GetSceneObject().Get<Canvas>()) {
    // The canvas has to set its driven size before UpdateLayout reads it.
    canvas->UpdateRoot();
  }
  UpdateLayout(parent);
}

const Rect& RectTransform::GetRect() {
  EnsureUpToDate();
  return m_Rect;
}

Vector3 RectTransform::WorldPoint(const Vector2& fraction) {
  const Vector2 local = GetRect().PointAt(fraction);
  return GetTransform().TransformPoint(Vector3(local, 0.0f));
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) {
  const Rect& r = GetRect();
  const Vector2 points[4] = {r.m_Min, {r.m_Max.x, r.m_Min.y}, r.m_Max, {r.m_Min.x, r.m_Max.y}};
  for (int i = 0; i < 4; ++i) corners[i] = GetTransform().TransformPoint(Vector3(points[i], 0.0f));
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  m_AnchorMin = min;
  m_AnchorMax = max;
}

void RectTransform::SetSize(const Vector2& size) {
  RectTransform* parent = ParentRect();
  const Vector2 parentSize = parent ? parent->GetRect().Size() : Vector2(0.0f);
  // The inverse of the size sum in UpdateLayout: for 300 in a parent 400 wide with anchors 0 to 1,
  // the delta is -100.
  m_SizeDelta = size - parentSize * (m_AnchorMax - m_AnchorMin);
}

void RectTransform::SetAnchorPoint(const Vector2& point) {
  // Read before the anchors change, since the size depends on them.
  const Vector2 size = GetRect().Size();
  m_AnchorMin = m_AnchorMax = point;
  m_SizeDelta = size;
}

void RectTransform::SetDrivenSize(const Vector2& size) {
  m_DrivenSize = size;
  m_HasDrivenSize = true;
}

void RectTransform::ClearDrivenSize() { m_HasDrivenSize = false; }

void RectTransform::SetLayoutGroup(LayoutGroup* group) { m_LayoutGroup = Ref<Component>(group); }

void RectTransform::UpdateLayout(const RectTransform* parent) {
  Transform& transform = GetTransform();
  // m_Written is the place this class last stored. If it was x = 10 and the Transform now has 25,
  // the anchored position gains 15 instead of the move being overwritten.
  const Vector3 local = transform.LocalPosition();
  // Code moved the object since the last layout: the anchored position follows.
  if (parent && m_HasWritten && (local.x != m_Written.x || local.y != m_Written.y))
    m_AnchoredPosition += Vector2(local.x, local.y) - m_Written;

  Inputs inputs{m_AnchorMin,  m_AnchorMax,        m_Pivot,
                m_SizeDelta,  m_AnchoredPosition, parent ? parent->m_Rect : Rect{},
                m_DrivenSize, parent != nullptr,  m_HasDrivenSize && !parent};
  // Zeroed so that a driven size not in use cannot make the inputs differ.
  if (!inputs.hasDriven) inputs.driven = Vector2(0.0f);
  if (!m_Computed || !(inputs == m_Inputs)) {
    m_Inputs = inputs;
    Vector2 size = inputs.hasDriven ? inputs.driven : m_SizeDelta;
    if (parent) size = inputs.parent.Size() * (m_AnchorMax - m_AnchorMin) + m_SizeDelta;
    // The pivot is the origin: size 100 with pivot 0.25 spans -25 to 75.
    const Rect rect{-m_Pivot * size, (Vector2(1.0f) - m_Pivot) * size};
    if (!m_Computed || !(rect == m_Rect)) ++m_Version;
    m_Rect = rect;
    m_Computed = true;
  }
  if (parent) {
    const Rect& p = m_Inputs.parent;
    // The reference lies between the anchors at the pivot's fraction.
    const Vector2 reference = p.PointAt(m_AnchorMin + (m_AnchorMax - m_AnchorMin) * m_Pivot);
    const Vector2 position = reference + m_AnchoredPosition;
    if (local.x != position.x || local.y != position.y) transform.SetLocalPosition(Vector3(position, local.z));
    m_Written = position;
    m_HasWritten = true;
  }
  // Runs last because Arrange reads the finished rectangle, and also when the cached one was kept,
  // since children may have changed.
  if (auto* group = static_cast<LayoutGroup*>(m_LayoutGroup.Get()); group && group->IsActiveAndEnabled())
    group->Arrange(*this);
}

}  // namespace Orvane::Engine
