#pragma once

#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Ref.h"
#include "game/ui/ShopTab.h"

namespace Orvane::UI {

// A group of shop tabs, itself a tab (a button and a panel) of the shop. One tab of it is open
// at a time; it remembers the one opened last by ShowTab, and opens that one again when it is
// shown (the first tab until then).
class ShopGroup : public ShopTab {
 public:
  std::vector<Engine::Ref<ShopTab>> m_Tabs;

  static void Describe(Engine::Schema<ShopGroup>& s);

  // Its own panel, every tab hidden, then the remembered tab (or the first) shown. A group
  // without tabs is a scene error: one error line, and only its panel shows.
  void Show() override;
  void Select() override;
  void ShowTab(ShopTab* _tab);
  void HideTab(ShopTab* _tab);
  // The first tab whose panel is active, or null.
  ShopTab* GetActiveTab() const;
  bool HasTab(const ShopTab* _tab) const;
  ShopTab* LastActiveTab() const { return m_LastActiveTab.Get(); }

 private:
  Engine::Ref<ShopTab> m_LastActiveTab;
};

}  // namespace Orvane::UI
