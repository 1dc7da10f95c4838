#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"

namespace Orvane::UI {

// The way into the shop from any screen: its "Open" operation (bound to the button it sits on)
// shows the shop screen, which lives elsewhere in the interface scene.
class ShopEntryButton : public Engine::Component {
 public:
  static void Describe(Engine::Schema<ShopEntryButton>& s);
  // Nothing (a warning) when the scene has no shop screen.
  void Open();
};

}  // namespace Orvane::UI
