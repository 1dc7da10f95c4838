#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class Image;
class SceneObject;
}  // namespace Orvane::Engine

namespace Orvane::UI {

class ShopCarousel;

// The page controls of a shop carousel: the dots under it, one per page (dots past the last page
// are off, and all are off for a single page), the one of the page shown in m_ActiveColor and a
// size larger; and its arrows, each shown only while there is a page its way.
class ShopPageDots : public Engine::Component {
 public:
  Engine::Ref<ShopCarousel> m_Carousel;
  std::vector<Engine::Ref<Engine::Image>> m_Dots;
  Engine::Color m_ActiveColor{0.17f, 0.23f, 0.4f, 1.0f};
  Engine::Color m_InactiveColor{0.17f, 0.23f, 0.4f, 0.25f};
  float m_ActiveScale = 1.35f;
  Engine::Ref<Engine::SceneObject> m_PrevButton;
  Engine::Ref<Engine::SceneObject> m_NextButton;

  static void Describe(Engine::Schema<ShopPageDots>& s);
  void OnEnable() override;
  void OnFrame() override;

 private:
  void Refresh();
  int32_t m_ShownPage = -1;
};

}  // namespace Orvane::UI
