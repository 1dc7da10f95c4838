/*
 * Moves a strip of pages so that the active one lines up with the window. NextPage() and
 * PrevPage() check the bounds and pass the new index to ShowPage(), which slides the strip to the
 * position PageX() gives. OnStart() uses the same PageX() but sets the position directly, without
 * a slide.
 */
#include "game/ui/ShopCarousel.h"

#include <algorithm>

#include "engine/animation/AnimationCurve.h"
#include "engine/assets/Schema.h"
#include "engine/feedback/Tween.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ShopCarouselPage.h"

namespace Orvane::UI {

void ShopCarousel::Describe(Engine::Schema<ShopCarousel>& s) {
  s.Field("m_PageContainer", &ShopCarousel::m_PageContainer);
  s.Field("m_PageGrid", &ShopCarousel::m_PageGrid);
  s.Field("m_Pages", &ShopCarousel::m_Pages);
  s.Field("m_ActivePageIndex", &ShopCarousel::m_ActivePageIndex);
  s.Method("NextPage", &ShopCarousel::NextPage);
  s.Method("PrevPage", &ShopCarousel::PrevPage);
}

void ShopCarousel::OnStart() {
  SetScrollRectWidth();
  // The inner max keeps the upper bound at 0 when there are no pages, as std::clamp needs bounds
  // in order. With 3 pages, an index of 5 places the strip at page 2.
  if (Engine::RectTransform* container = m_PageContainer.Get())
    container->m_AnchoredPosition.x = PageX(std::clamp(m_ActivePageIndex, 0, std::max(0, PageCount() - 1)));
}

void ShopCarousel::NextPage() {
  if (m_ActivePageIndex + 1 < PageCount()) ShowPage(m_ActivePageIndex + 1);
}

void ShopCarousel::PrevPage() {
  if (m_ActivePageIndex > 0) ShowPage(m_ActivePageIndex - 1);
}

ShopCarouselPage* ShopCarousel::ActivePage() const {
  if (m_ActivePageIndex < 0 || m_ActivePageIndex >= PageCount()) return nullptr;
  return m_Pages[static_cast<size_t>(m_ActivePageIndex)].Get();
}

// Negative because the strip moves left to reveal later pages: with cells 600 wide, page 2 sits at
// -1200.
float ShopCarousel::PageX(int32_t _pageIndex) const {
  const Engine::GridLayoutGroup* grid = m_PageGrid.Get();
  return grid ? -(grid->m_CellSize.x * static_cast<float>(_pageIndex)) : 0.0f;
}

void ShopCarousel::ShowPage(int32_t _pageIndex) {
  m_ActivePageIndex = _pageIndex;
  Engine::RectTransform* container = m_PageContainer.Get();
  if (!container) return;
  // Ends a slide still under way, so that two tweens do not write the same position.
  StopRoutine(m_Slide);
  const Engine::Vector2 from = container->m_AnchoredPosition;
  const Engine::Vector2 to(PageX(_pageIndex), from.y);
  // The tween holds a reference instead of the raw pointer, and its callback returns false once
  // the container is gone.
  Engine::Ref<Engine::RectTransform> target(container);
  m_Slide = StartRoutine(Engine::Tween(from, to, SLIDE_TIME, Engine::AnimationCurve(), Engine::TimeScaleMode::Scaled,
                                       [target](const Engine::Vector2& at) {
                                         Engine::RectTransform* rect = target.Get();
                                         if (rect) rect->m_AnchoredPosition = at;
                                         return rect != nullptr;
                                       }));
}

void ShopCarousel::SetScrollRectWidth() {
  Engine::RectTransform* container = m_PageContainer.Get();
  const Engine::GridLayoutGroup* grid = m_PageGrid.Get();
  if (!container || !grid) return;
  // Three pages with 600 cells, 20 spacing and 40 total horizontal padding give 620 x 3 + 40 =
  // 1900.
  const float width =
      (grid->m_CellSize.x + grid->m_Spacing.x) * static_cast<float>(PageCount()) + grid->m_Padding.Horizontal();
  container->SetSize({width, container->Size().y});
}

}  // namespace Orvane::UI
