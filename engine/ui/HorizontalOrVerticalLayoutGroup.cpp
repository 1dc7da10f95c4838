/*
 * Lays children out in a line, one axis at a time. Arrange calls ArrangeAxis for x and then y;
 * IsVertical decides which of the two is the main axis, where children share the length, while on
 * the other each child is sized and placed alone. Children whose size is not controlled are only
 * moved.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/ui/RectTransform.h"

namespace Orvane::Engine {

void HorizontalOrVerticalLayoutGroup::Describe(Schema<HorizontalOrVerticalLayoutGroup>& s) {
  s.Inherit<LayoutGroup>();
  s.Field("m_Spacing", &HorizontalOrVerticalLayoutGroup::m_Spacing);
  s.Field("m_ChildControlWidth", &HorizontalOrVerticalLayoutGroup::m_ChildControlWidth);
  s.Field("m_ChildControlHeight", &HorizontalOrVerticalLayoutGroup::m_ChildControlHeight);
  s.Field("m_ChildForceExpandWidth", &HorizontalOrVerticalLayoutGroup::m_ChildForceExpandWidth);
  s.Field("m_ChildForceExpandHeight", &HorizontalOrVerticalLayoutGroup::m_ChildForceExpandHeight);
}

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& self) {
  const std::vector<RectTransform*>& children = Children(self);
  if (children.empty()) return;
  // Horizontal goes first, so the sizes asked for on the vertical axis are read after the
  // horizontal placement.
  ArrangeAxis(self, children, 0);
  ArrangeAxis(self, children, 1);
}

void HorizontalOrVerticalLayoutGroup::ArrangeAxis(RectTransform& self, const std::vector<RectTransform*>& children,
                                                  int axis) {
  const bool controlled = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
  const bool expand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
  const float inner = self.LaidOutRect().Size()[axis] - PaddingTotal(axis);
  const float alignment = AlignmentOnAxis(axis);
  // True for x in a row and for y in a column.
  const bool mainAxis = (axis == 1) == IsVertical();

  if (!mainAxis) {
    for (RectTransform* child : children) {
      const Sizes s = SizesOf(self, *child, axis, controlled, expand);
      // With room 200, minimum 50 and preferred 120, a child gets 120, or 200 if flexible; with
      // room 30 it gets 50 and overflows. The inner max keeps the upper bound from dropping below
      // the minimum, which std::clamp requires.
      const float size =
          controlled ? std::clamp(inner, s.min, s.flexible > 0.0f ? std::max(inner, s.min) : s.preferred) : s.preferred;
      const float pos = PaddingStart(axis) + (inner - size) * alignment;
      if (controlled)
        SetChildAlongAxis(*child, axis, pos, size);
      else
        SetChildPosAlongAxis(self, *child, axis, pos);
    }
    return;
  }

  // Gaps lie only between children. They count in both totals, so they cancel out in the shrink
  // divisor.
  const float spacing = m_Spacing * static_cast<float>(children.size() - 1);
  float totalMin = spacing, totalPreferred = spacing, totalFlexible = 0.0f;
  for (RectTransform* child : children) {
    const Sizes s = SizesOf(self, *child, axis, controlled, expand);
    totalMin += s.min;
    totalPreferred += s.preferred;
    totalFlexible += s.flexible;
  }
  // Short of room: every child shrinks from its preferred toward its minimum by one fraction.
  const float shrink =
      totalPreferred > totalMin ? std::clamp((inner - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f) : 1.0f;
  const float surplus = std::max(0.0f, inner - totalPreferred);
  const float perFlexible = totalFlexible > 0.0f ? surplus / totalFlexible : 0.0f;
  // Flexible children use up the surplus, so alignment shifts the line only when there are none.
  float pos = PaddingStart(axis) + (totalFlexible > 0.0f ? 0.0f : surplus * alignment);
  for (RectTransform* child : children) {
    const Sizes s = SizesOf(self, *child, axis, controlled, expand);
    // Two children of minimum 50 and preferred 150, spacing 10, room 250: shrink is (250 - 110) /
    // (310 - 110) = 0.7, so each slot is 120 and the line fills 250.
    const float slot = s.min + (s.preferred - s.min) * shrink + s.flexible * perFlexible;
    if (controlled) {
      SetChildAlongAxis(*child, axis, pos, slot);
    } else {
      // The child keeps its size and the slot's spare room is split by the alignment: slot 200,
      // size 100 and alignment 0.5 move it by 50.
      SetChildPosAlongAxis(self, *child, axis, pos + (slot - s.preferred) * alignment);
    }
    pos += slot + m_Spacing;
  }
}

}  // namespace Orvane::Engine
