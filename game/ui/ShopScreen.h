#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Ref.h"
#include "game/ui/Screen.h"
#include "game/ui/ShopGroup.h"

namespace Orvane::Engine {
class UiText;
}

namespace Orvane::UI {

// The shop: groups of tabs, one group open at a time. It follows no level-loop event; buttons
// bound in the scene open ("Show") and close ("Hide") it. Each opening first makes the items the
// player has earned available (ShopData::UnlockEarned, saved when something changed). Then
// every group is hidden and the group opened last by ShowGroup (the first group until then) is
// shown. m_CoinText follows the saved coins while the shop is open.
class ShopScreen : public Core::UI::Screen<ShopScreen> {
 public:
  std::vector<Engine::Ref<ShopGroup>> m_Groups;
  Engine::Ref<Engine::UiText> m_CoinText;

  static void Describe(Engine::Schema<ShopScreen>& s);
  void OnFrame() override;

  // A shop without groups is a scene error: one error line, and the screen shows empty.
  void Show() override;
  void ShowGroup(ShopGroup* _group);
  void HideGroup(ShopGroup* _group);
  // The first group whose panel is active, or null.
  ShopGroup* GetActiveGroup() const;
  ShopGroup* LastActiveGroup() const { return m_LastActiveGroup.Get(); }
  // Unlocks what the player has earned (see above); called by Show.
  static void UnlockItems();

 private:
  Engine::Ref<ShopGroup> m_LastActiveGroup;
  int64_t m_ShownCoins = -1;
};

}  // namespace Orvane::UI
