#pragma once

#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace Orvane::Engine {

class RectTransform;

// Base of the groups that place their object's children (those active, with a rect transform
// and not ignoring layout, in hierarchy order) inside the object's rectangle less m_Padding,
// gathered toward m_ChildAlignment. A placed child's anchors go to the rectangle's top-left
// corner and its position and size are the group's to set: the group arranges every time its
// rectangle is laid out (cheap: children keep their version when nothing moved).
class LayoutGroup : public Component {
 public:
  RectOffset m_Padding;
  TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;

  static void Describe(Schema<LayoutGroup>& s);
  void OnValidate(LoadIssues& issues) override;
  // Gives the object a RectTransform if it has none.
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // Places the children of `self` (whose rectangle is up to date).
  virtual void Arrange(RectTransform& self) = 0;

 protected:
  struct Sizes {
    float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
  };
  // The children taking part, in a kept list.
  const std::vector<RectTransform*>& Children(RectTransform& self);
  // A child's sizes along `axis` (0 x, 1 y): its layout element's, else its graphic's
  // preferred size; with `controlled` false the child's current size is all three.
  static Sizes SizesOf(const RectTransform& self, RectTransform& child, int axis, bool controlled, bool forceExpand);
  // A child's size along `axis` from its anchors and size delta in `self`'s rectangle (what its
  // own layout is about to make of them).
  static float CurrentSize(const RectTransform& self, const RectTransform& child, int axis);
  // Puts a child `pos` from the start edge (left for x, top for y) of the parent's rectangle,
  // `size` long.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  // The same keeping the child's size.
  static void SetChildPosAlongAxis(const RectTransform& self, RectTransform& child, int axis, float pos);
  // 0 (left, upper), 0.5 or 1 (right, lower) along an axis.
  float AlignmentOnAxis(int axis) const;
  float PaddingStart(int axis) const { return axis == 0 ? m_Padding.m_Left : m_Padding.m_Top; }
  float PaddingTotal(int axis) const { return axis == 0 ? m_Padding.Horizontal() : m_Padding.Vertical(); }

 private:
  std::vector<RectTransform*> m_Children;
};

}  // namespace Orvane::Engine
