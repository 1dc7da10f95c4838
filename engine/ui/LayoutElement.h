#pragma once

#include "engine/assets/Schema.h"
#include "engine/core/Component.h"

namespace Orvane::Engine {

// What a layout group should make of its object: the smallest and the preferred size, and its
// share of the room left over (flexible). A negative value leaves that one to the object's
// graphic (a sprite's size, a text's extent) or to the group.
class LayoutElement : public Component {
 public:
  bool m_IgnoreLayout = false;
  float m_MinWidth = -1.0f;
  float m_MinHeight = -1.0f;
  float m_PreferredWidth = -1.0f;
  float m_PreferredHeight = -1.0f;
  float m_FlexibleWidth = -1.0f;
  float m_FlexibleHeight = -1.0f;

  static void Describe(Schema<LayoutElement>& s) {
    s.Field("m_IgnoreLayout", &LayoutElement::m_IgnoreLayout);
    s.Field("m_MinWidth", &LayoutElement::m_MinWidth);
    s.Field("m_MinHeight", &LayoutElement::m_MinHeight);
    s.Field("m_PreferredWidth", &LayoutElement::m_PreferredWidth);
    s.Field("m_PreferredHeight", &LayoutElement::m_PreferredHeight);
    s.Field("m_FlexibleWidth", &LayoutElement::m_FlexibleWidth);
    s.Field("m_FlexibleHeight", &LayoutElement::m_FlexibleHeight);
  }
};

}  // namespace Orvane::Engine
