#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/SchemaFwd.h"
#include "engine/assets/Template.h"
#include "engine/core/Math.h"

namespace Orvane::Data {

// One purchasable item of the shop: its fixed part (identity, category, how and how much it is
// paid) and its changing part (where it stands, how it unlocks, what has been paid). Items go
// from locked to unlocked to purchased; payments may come in instalments and the purchase
// completes itself once the price is reached. Every change is announced through the lists of
// the catalogue (ShopData), which also writes it into the player's save. No operation checks
// the state it starts from.
//
// What an item is for: it dresses one part of the squad (m_Slot: the weapon or the squad's
// uniforms) by a palette swap, each authored colour of that part's meshes listed in m_Palette
// drawn in its new colour instead. How it unlocks: sold from the start (Shop), on reaching
// level m_UnlockLevel (Progressive), once m_WinsInARow levels are won without a failure
// between them (SpecialOffer; then sold at its price, 0 for a gift to claim), or given outright
// on completing level m_UnlockLevel (Prize).
class ShopItem : public Engine::DataAsset {
 public:
  enum class State : int32_t { Locked = 1, Unlocked = 2, Purchased = 3 };
  enum class UnlockMethod : int32_t { Shop = 1, Progressive = 2, SpecialOffer = 3, Prize = 4 };
  enum class PayoutMethod : int32_t { Coin = 1, Key = 2, Ads = 3 };
  enum class Slot : int32_t { Weapon = 0, Squad = 1 };
  static constexpr int32_t SLOT_COUNT = 2;

  // One colour of the palette swap.
  struct ColorSwap {
    Engine::Color m_From = Engine::Color::White();
    Engine::Color m_To = Engine::Color::White();
    static void Describe(Engine::Schema<ColorSwap>& s);
  };

  struct StaticData {
    std::string m_Id;
    std::string m_CategoryId;
    PayoutMethod m_PayoutMethod = PayoutMethod::Coin;
    int32_t m_Price = 0;
    static void Describe(Engine::Schema<StaticData>& s);
  };

  struct DynamicData {
    std::string m_Id;
    State m_State = State::Locked;
    UnlockMethod m_UnlockMethod = UnlockMethod::Shop;
    int32_t m_PaidAmount = 0;
    // The level number (1-based) from which the item unlocks.
    int32_t m_UnlockLevel = 0;
    static void Describe(Engine::Schema<DynamicData>& s);
  };

  // Sprite of the item's card.
  std::string m_Icon;
  // The name its card shows ("GOLD").
  std::string m_Title;
  Engine::TemplateRef m_ItemTemplate;
  StaticData m_StaticData;
  DynamicData m_DynamicData;
  Slot m_Slot = Slot::Weapon;
  std::vector<ColorSwap> m_Palette;
  // A special offer: the levels to win in a row.
  int32_t m_WinsInARow = 3;

  void Lock();
  void Unlock();
  // Adds to the paid amount and tells the payout listeners; purchases once the price is reached.
  void Payout(int32_t amount);
  // Paid in full (an overpayment is cut back to the price) and purchased.
  void Purchase();
  // Whether the palette lists `color`; then `out` is what it is drawn as (alpha kept).
  bool Swaps(const Engine::Color& color, Engine::Color& out) const;

  const std::string& Id() const { return m_StaticData.m_Id; }
  State GetState() const { return m_DynamicData.m_State; }
  // What is left to pay (0 once paid in full).
  int32_t Remaining() const;

  static void Describe(Engine::Schema<ShopItem>& s);
  // Prices and unlock levels are not negative; the price is what Payout counts against.
  void OnValidate(Engine::LoadIssues& issues) override;
};

}  // namespace Orvane::Data
