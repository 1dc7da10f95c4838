/*
 * Mirrors a carousel's active page in its dots and arrows. OnFrame compares the page index with
 * m_ShownPage, the one drawn last, and redraws only when they differ, while OnEnable redraws
 * without comparing. Without a carousel the controls keep the look they have.
 */
#include "game/ui/ShopPageDots.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/ui/ShopCarousel.h"

namespace Orvane::UI {

namespace {
void Show(Engine::SceneObject* object, bool shown) {
  if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}
}  // namespace

void ShopPageDots::Describe(Engine::Schema<ShopPageDots>& s) {
  s.Field("m_Carousel", &ShopPageDots::m_Carousel);
  s.Field("m_Dots", &ShopPageDots::m_Dots);
  s.Field("m_ActiveColor", &ShopPageDots::m_ActiveColor);
  s.Field("m_InactiveColor", &ShopPageDots::m_InactiveColor);
  s.Field("m_ActiveScale", &ShopPageDots::m_ActiveScale);
  s.Field("m_PrevButton", &ShopPageDots::m_PrevButton);
  s.Field("m_NextButton", &ShopPageDots::m_NextButton);
}

void ShopPageDots::OnEnable() { Refresh(); }

void ShopPageDots::OnFrame() {
  const ShopCarousel* carousel = m_Carousel.Get();
  if (carousel && carousel->m_ActivePageIndex != m_ShownPage) Refresh();
}

void ShopPageDots::Refresh() {
  const ShopCarousel* carousel = m_Carousel.Get();
  if (!carousel) return;
  m_ShownPage = carousel->m_ActivePageIndex;
  const int32_t pages = carousel->PageCount();
  for (size_t i = 0; i < m_Dots.size(); ++i) {
    Engine::Image* dot = m_Dots[i].Get();
    if (!dot) continue;
    const auto index = static_cast<int32_t>(i);
    Engine::SceneObject& object = dot->GetSceneObject();
    // With 3 pages and 5 dots, indices 0 to 2 are on; with 1 page no dot is.
    Show(&object, pages > 1 && index < pages);
    const bool active = index == m_ShownPage;
    dot->m_Color = active ? m_ActiveColor : m_InactiveColor;
    // The other dots are set back to 1, or the one just left would stay large.
    object.GetTransform().SetLocalScale(Engine::Vector3(active ? m_ActiveScale : 1.0f));
  }
  // Of 3 pages, index 0 shows only the next arrow and index 2 only the previous one, since 2 + 1 <
  // 3 fails.
  Show(m_PrevButton.Get(), m_ShownPage > 0);
  Show(m_NextButton.Get(), m_ShownPage + 1 < pages);
}

}  // namespace Orvane::UI
