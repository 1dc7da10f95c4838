/*
 * Takes the page's own RectTransform once, at creation, so readers of m_Rect need no lookup.
 */
#include "game/ui/ShopCarouselPage.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Orvane::UI {

void ShopCarouselPage::OnCreate() {
  m_Rect = Engine::Ref<Engine::RectTransform>(GetSceneObject().Get<Engine::RectTransform>());
}

}  // namespace Orvane::UI
