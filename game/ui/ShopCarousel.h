#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Orvane::Engine {
class GridLayoutGroup;
class RectTransform;
}  // namespace Orvane::Engine

namespace Orvane::UI {

class ShopCarouselPage;

// Pages of shop items side by side on a strip (m_PageContainer, laid out by m_PageGrid, one page
// per cell, its left edge at x = 0 for the first page) that slides sideways behind a window:
// the next and previous page slide the strip in a straight line, at constant speed, to
// x = -(cell width x page) in 0.2 s of game time. The page number changes as a slide starts,
// so a second press during a slide starts the next one from wherever the strip is. At start
// the strip is made as wide as its pages and put at m_ActivePageIndex at once.
class ShopCarousel : public Engine::Component {
 public:
  static constexpr float SLIDE_TIME = 0.2f;

  Engine::Ref<Engine::RectTransform> m_PageContainer;
  Engine::Ref<Engine::GridLayoutGroup> m_PageGrid;
  std::vector<Engine::Ref<ShopCarouselPage>> m_Pages;
  int32_t m_ActivePageIndex = 0;

  static void Describe(Engine::Schema<ShopCarousel>& s);
  void OnStart() override;

  // Nothing on the last page.
  void NextPage();
  // Nothing on the first page.
  void PrevPage();
  // Null when the index is outside the pages.
  ShopCarouselPage* ActivePage() const;
  int32_t PageCount() const { return static_cast<int32_t>(m_Pages.size()); }
  bool IsSliding() const { return m_Slide.IsRunning(); }

 private:
  void ShowPage(int32_t _pageIndex);
  void SetScrollRectWidth();
  float PageX(int32_t _pageIndex) const;

  Engine::RoutineHandle m_Slide;
};

}  // namespace Orvane::UI
