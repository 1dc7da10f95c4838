#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Orvane::Engine {

// A row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup) of children m_Spacing apart,
// as the common toolkits lay them out: along the main axis each child gets its preferred size,
// shrunk toward its minimum when the row is too short, plus its flexible share of any room left
// (with m_ChildForceExpand every child's share is at least 1); without children controlling
// their size there (m_ChildControl) a child keeps its size and sits in its slot by the
// alignment. Across, a controlled child fills the room (force expand) or takes its preferred
// size within it; either way the alignment places it.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float m_Spacing = 0.0f;
  bool m_ChildControlWidth = false;
  bool m_ChildControlHeight = false;
  bool m_ChildForceExpandWidth = true;
  bool m_ChildForceExpandHeight = true;

  static void Describe(Schema<HorizontalOrVerticalLayoutGroup>& s);
  void Arrange(RectTransform& self) override;

 protected:
  virtual bool IsVertical() const = 0;

 private:
  void ArrangeAxis(RectTransform& self, const std::vector<RectTransform*>& children, int axis);
};

}  // namespace Orvane::Engine
