#pragma once

#include "engine/assets/Schema.h"
#include "game/ui/PropertyBtn.h"

namespace Orvane {

// The upgrade button placed in scenes (the "UpgradeButton" template); it is PropertyBtn as is.
class IncrementalPropertyButton : public UI::PropertyBtn {
 public:
  static void Describe(Engine::Schema<IncrementalPropertyButton>& s) { s.Inherit<UI::PropertyBtn>(); }
};

}  // namespace Orvane
