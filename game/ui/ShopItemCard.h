#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/data/ShopItem.h"

namespace Orvane::Engine {
class FeedbackPlayer;
class Image;
class SceneObject;
class UiText;
template <class T>
class Schema;
}  // namespace Orvane::Engine
namespace Orvane::Core::UI {
class CoreButton;
}

namespace Orvane::UI {

// The card of one shop item in a carousel page: its icon and title, and one of five panels:
// locked (m_LockedState: "LVL n" for a progressive item; for a special offer "OFFER w/n" with
// "WIN n IN A ROW" over the icon; for a prize "PRIZE" with "BEAT LEVEL n"), for sale and affordable
// (m_BuyState), for sale but too dear (m_ExpensiveState), owned (m_PurchasedState, "USE") and
// owned and in use (m_SelectedState, "IN USE"). Prices show what is left to pay, with the
// payout's icon: coins (pretty form, "FREE" for nothing), ads ("watched/needed") or keys.
//
// A press buys what it can and puts what is owned in use: coins pay the rest of the price at
// once (reported as the coin transaction "shop_<id>_payout" and the event "shop_<id>"); each
// press of an ads item stands for one rewarded ad watched and pays one ("rw_shop_<id>"); an
// item bought is put in use at once, and a press on an owned item puts it in use. Each of these
// is saved at once. A press the card cannot answer (too few coins, keys, which the game does
// not hand out yet, or a locked item) is refused where the player sees and hears it: the
// panel shown turns m_RefuseColor and eases back, and m_RefuseFeedback plays (a buzz and a
// shake). The card follows the item, the saved coins, the items in use and the catalogue every
// frame, refreshing only on a change. An empty m_Item is one error line naming the object (at
// start); the card then shows what it was authored with.
class ShopItemCard : public Engine::Component {
 public:
  Data::ShopItem* m_Item = nullptr;
  Engine::Ref<Core::UI::CoreButton> m_Button;
  Engine::Ref<Engine::Image> m_Icon;
  Engine::Ref<Engine::UiText> m_TitleText;
  std::vector<Engine::Ref<Engine::UiText>> m_PriceTexts;
  std::vector<Engine::Ref<Engine::Image>> m_PayoutIcons;
  Engine::Ref<Engine::UiText> m_UnlockText;
  // How a special offer or a prize is won, shown over the item's icon in place of the lock
  // (m_LockIcon), which shows for the other locked items.
  Engine::Ref<Engine::UiText> m_HintText;
  Engine::Ref<Engine::SceneObject> m_LockIcon;
  Engine::Ref<Engine::SceneObject> m_LockedState;
  Engine::Ref<Engine::SceneObject> m_BuyState;
  Engine::Ref<Engine::SceneObject> m_ExpensiveState;
  Engine::Ref<Engine::SceneObject> m_PurchasedState;
  Engine::Ref<Engine::SceneObject> m_SelectedState;
  Engine::Ref<Engine::FeedbackPlayer> m_RefuseFeedback;
  Engine::Color m_RefuseColor{0.949f, 0.329f, 0.357f, 1.0f};
  // Seconds the refused panel takes to ease back to its own colour.
  float m_RefuseFade = 0.45f;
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
  // Presses refused so far.
  int32_t Refusals() const { return m_Refusals; }

 private:
  void ShowState(Engine::SceneObject* state);
  bool CanAfford() const;
  bool IsSelected() const;
  void Refuse(const char* why);
  // Puts a refused panel back in its own colour at once.
  void EndRefusal();

  // What the card showed last: the item's state and paid amount, the coins, the looks.
  Data::ShopItem::State m_ShownItemState = Data::ShopItem::State::Locked;
  int32_t m_ShownPaid = -1;
  int64_t m_ShownCoins = -1;
  uint32_t m_ShownLooks = 0;
  int32_t m_ShownStreak = -1;
  int32_t m_Refusals = 0;
  // The panel easing back from a refusal, its own colour and the time since.
  Engine::Ref<Engine::Image> m_RefusedImage;
  Engine::Color m_RefusedColor = Engine::Color::White();
  float m_RefuseTime = 0.0f;
};

}  // namespace Orvane::UI
