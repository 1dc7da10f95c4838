#pragma once

#include "engine/assets/Schema.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Orvane::Engine {

// Children in a row, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  static void Describe(Schema<HorizontalLayoutGroup>& s) { s.Inherit<HorizontalOrVerticalLayoutGroup>(); }

 protected:
  bool IsVertical() const override { return false; }
};

}  // namespace Orvane::Engine
