#pragma once

#include "engine/assets/Schema.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Orvane::Engine {

// Children in a column, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  static void Describe(Schema<VerticalLayoutGroup>& s) { s.Inherit<HorizontalOrVerticalLayoutGroup>(); }

 protected:
  bool IsVertical() const override { return true; }
};

}  // namespace Orvane::Engine
