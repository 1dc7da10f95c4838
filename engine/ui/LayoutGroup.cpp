/*
 * Gives layout groups their link to the layout pass and the tools to measure and place children.
 * While enabled, a group is registered with its object's RectTransform, whose UpdateLayout calls
 * Arrange once its own rectangle is settled. The helpers only write a child's anchors, size delta
 * and anchored position; the child's own UpdateLayout turns these into a rectangle and a place.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Orvane::Engine {

void LayoutGroup::Describe(Schema<LayoutGroup>& s) {
  s.Field("m_Padding", &LayoutGroup::m_Padding);
  s.Field("m_ChildAlignment", &LayoutGroup::m_ChildAlignment);
}

void LayoutGroup::OnValidate(LoadIssues& issues) {
  if (!IsValidAnchor(m_ChildAlignment)) {
    issues.Error("m_ChildAlignment", "must be 0 to 8 (upper left to lower right)");
    m_ChildAlignment = TextAnchor::UpperLeft;
  }
}

void LayoutGroup::OnCreate() {
  // OnEnable registers with this component and silently does nothing if it is absent.
  if (!Get<RectTransform>()) GetSceneObject().AddComponent<RectTransform>();
}

void LayoutGroup::OnEnable() {
  if (auto* rt = Get<RectTransform>()) rt->SetLayoutGroup(this);
}

void LayoutGroup::OnDisable() {
  if (auto* rt = Get<RectTransform>()) rt->SetLayoutGroup(nullptr);
}

const std::vector<RectTransform*>& LayoutGroup::Children(RectTransform& self) {
  // The list is reused, so a returned reference holds its contents only until the next call.
  m_Children.clear();
  for (const auto& child : self.GetSceneObject().Children()) {
    if (!child->ActiveInHierarchy()) continue;
    auto* rt = child->Get<RectTransform>();
    if (!rt) continue;
    const auto* element = child->Get<LayoutElement>();
    if (element && element->IsActiveAndEnabled() && element->m_IgnoreLayout) continue;
    m_Children.push_back(rt);
  }
  return m_Children;
}

float LayoutGroup::CurrentSize(const RectTransform& self, const RectTransform& child, int axis) {
  // Reads LaidOutRect because GetRect would run the layout, and with it Arrange, again from inside
  // Arrange. A parent 400 wide, anchors 0.25 to 0.75 and a delta of -20 give 180.
  return self.LaidOutRect().Size()[axis] * (child.m_AnchorMax[axis] - child.m_AnchorMin[axis]) +
         child.m_SizeDelta[axis];
}

LayoutGroup::Sizes LayoutGroup::SizesOf(const RectTransform& self, RectTransform& child, int axis, bool controlled,
                                        bool forceExpand) {
  Sizes sizes;
  const auto* element = child.Get<LayoutElement>();
  if (element && !element->IsActiveAndEnabled()) element = nullptr;
  if (!controlled) {
    // Only these two come from the current size; the flexible share is still worked out below.
    sizes.min = sizes.preferred = CurrentSize(self, child, axis);
  } else {
    float preferred = element ? (axis == 0 ? element->m_PreferredWidth : element->m_PreferredHeight) : -1.0f;
    if (preferred < 0.0f)
      if (auto* graphic = child.Get<Graphic>()) preferred = graphic->PreferredSize()[axis];
    const float min = element ? (axis == 0 ? element->m_MinWidth : element->m_MinHeight) : -1.0f;
    sizes.min = std::max(0.0f, min);
    // Lifts the preferred size to the minimum, and an unset -1 to at least 0.
    sizes.preferred = std::max(sizes.min, preferred);
  }
  const float flexible = element ? (axis == 0 ? element->m_FlexibleWidth : element->m_FlexibleHeight) : -1.0f;
  sizes.flexible = std::max(0.0f, flexible);
  if (forceExpand) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  child.m_AnchorMin[axis] = child.m_AnchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
  child.m_SizeDelta[axis] = size;
  // Anchored positions refer to the pivot and y points up: pos 10, size 100 and a centred pivot
  // give 60 for x and -60 for y.
  child.m_AnchoredPosition[axis] = axis == 0 ? pos + size * child.m_Pivot.x : -pos - size * (1.0f - child.m_Pivot.y);
}

void LayoutGroup::SetChildPosAlongAxis(const RectTransform& self, RectTransform& child, int axis, float pos) {
  // The size stays what the anchors and size delta made it; the anchors move to the corner.
  SetChildAlongAxis(child, axis, pos, CurrentSize(self, child, axis));
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  const Vector2 f = AnchorFraction(m_ChildAlignment);
  return axis == 0 ? f.x : 1.0f - f.y;
}

}  // namespace Orvane::Engine
