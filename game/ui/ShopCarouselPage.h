#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class RectTransform;
}

namespace Orvane::UI {

// One page of a shop carousel; m_Rect is its own rectangle, taken when it is created.
class ShopCarouselPage : public Engine::Component {
 public:
  Engine::Ref<Engine::RectTransform> m_Rect;

  static void Describe(Engine::Schema<ShopCarouselPage>&) {}
  void OnCreate() override;
};

}  // namespace Orvane::UI
