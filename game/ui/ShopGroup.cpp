/*
 * Keeps one of a group's tabs open by showing and hiding their panels. A tab's Select arrives here
 * through ShowTab, which closes the others and remembers the tab; Show reads that memory later.
 * The group's own Select goes one level up, to the shop screen, just as a tab's goes to its group.
 */
#include "game/ui/ShopGroup.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "game/core/Logger.h"
#include "game/ui/ShopScreen.h"

namespace Orvane::UI {

void ShopGroup::Describe(Engine::Schema<ShopGroup>& s) {
  s.Inherit<ShopTab>();
  s.Field("m_Tabs", &ShopGroup::m_Tabs);
}

void ShopGroup::Show() {
  ShopTab::Show();
  for (const auto& tab : m_Tabs)
    if (ShopTab* t = tab.Get()) t->Hide();
  // Neither this line nor the next records the tab: ShowTab does that, so a first tab opened by
  // default stays unremembered.
  if (ShopTab* last = m_LastActiveTab.Get()) return last->Show();
  if (ShopTab* first = m_Tabs.empty() ? nullptr : m_Tabs.front().Get()) return first->Show();
  Core::Logger::LogError(GetSceneObject().Path(), "A shop group needs at least one tab in m_Tabs; it shows no tab");
}

void ShopGroup::Select() {
  if (ShopScreen* screen = ShopScreen::Instance()) screen->ShowGroup(this);
}

void ShopGroup::ShowTab(ShopTab* _tab) {
  // This runs even when the remembered tab is _tab, so selecting the open tab again hides it and
  // then shows it.
  if (ShopTab* last = m_LastActiveTab.Get()) last->Hide();
  // The first tab, open by default, is not the remembered one: it closes here too, so that one
  // tab stays open.
  for (const auto& tab : m_Tabs)
    if (ShopTab* t = tab.Get(); t && t != _tab && t->IsActive()) t->Hide();
  if (!_tab) return;
  _tab->Show();
  m_LastActiveTab = Engine::Ref<ShopTab>(_tab);
}

void ShopGroup::HideTab(ShopTab* _tab) {
  if (_tab) _tab->Hide();
}

ShopTab* ShopGroup::GetActiveTab() const {
  for (const auto& tab : m_Tabs)
    if (ShopTab* t = tab.Get(); t && t->IsActive()) return t;
  return nullptr;
}

bool ShopGroup::HasTab(const ShopTab* _tab) const {
  return std::any_of(m_Tabs.begin(), m_Tabs.end(), [_tab](const auto& tab) { return tab.Get() == _tab; });
}

}  // namespace Orvane::UI
