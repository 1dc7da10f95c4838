#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/ShopItem.h"

namespace Orvane::Engine {
class Image;
class SceneObject;
class UiText;
}  // namespace Orvane::Engine
namespace Orvane::Core::UI {
class CoreButton;
}

namespace Orvane::UI {

// The card of one shop item in a carousel page: its icon and title, and one of four panels:
// locked (m_LockedState, with what unlocks it: "LVL n" for a progressive item, "OFFER",
// "PRIZE"), for sale and affordable (m_BuyState), for sale but too dear (m_ExpensiveState, the
// button off), and owned (m_PurchasedState). Prices show what is left to pay, with the payout's
// icon: coins (pretty form), ads ("watched/needed") or keys.
//
// A press buys what it can: coins pay the rest of the price at once (reported as the coin
// transaction "shop_<id>_payout" and the event "shop_<id>"); each press of an ads item stands
// for one rewarded ad watched and pays one ("rw_shop_<id>"); keys are not earned anywhere in
// the game yet, so a key item is never affordable. The card follows the item, the saved coins
// and the catalogue every frame, refreshing only on a change. An empty m_Item is one error line
// naming the object (at start); the card then shows what it was authored with.
class ShopItemCard : public Engine::Component {
 public:
  Data::ShopItem* m_Item = nullptr;
  Engine::Ref<Core::UI::CoreButton> m_Button;
  Engine::Ref<Engine::Image> m_Icon;
  Engine::Ref<Engine::UiText> m_TitleText;
  std::vector<Engine::Ref<Engine::UiText>> m_PriceTexts;
  std::vector<Engine::Ref<Engine::Image>> m_PayoutIcons;
  Engine::Ref<Engine::UiText> m_UnlockText;
  Engine::Ref<Engine::SceneObject> m_LockedState;
  Engine::Ref<Engine::SceneObject> m_BuyState;
  Engine::Ref<Engine::SceneObject> m_ExpensiveState;
  Engine::Ref<Engine::SceneObject> m_PurchasedState;
  std::string m_CoinSprite = "Coin";
  std::string m_AdSprite = "Ad";
  std::string m_KeySprite = "Key";

  static void Describe(Engine::Schema<ShopItemCard>& s);
  void OnStart() override;
  void OnEnable() override;
  void OnFrame() override;

  // Bound to the card's button.
  void OnClick();
  void Refresh();
  // The panel showing now, or null.
  Engine::SceneObject* ShownState() const;

 private:
  void ShowState(Engine::SceneObject* state);
  bool CanAfford() const;

  // What the card showed last: the item's state and paid amount and the coins.
  Data::ShopItem::State m_ShownItemState = Data::ShopItem::State::Locked;
  int32_t m_ShownPaid = -1;
  int64_t m_ShownCoins = -1;
};

}  // namespace Orvane::UI
