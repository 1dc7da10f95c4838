/*
 * Holds the rules of one shop item: which authored values are accepted, which colours it swaps and
 * how it moves between locked, unlocked and purchased. Its changing methods share one order: set
 * m_DynamicData, have ShopData remember it, then call the listeners. Payout runs on into Purchase
 * once the price is covered. None of them checks the present state or takes coins, so that is up
 * to the caller.
 */
#include "game/data/ShopItem.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "game/data/ShopData.h"

namespace Orvane::Data {

void ShopItem::StaticData::Describe(Engine::Schema<StaticData>& s) {
  s.Field("m_Id", &StaticData::m_Id);
  s.Field("m_CategoryId", &StaticData::m_CategoryId);
  s.Field("m_PayoutMethod", &StaticData::m_PayoutMethod);
  s.Field("m_Price", &StaticData::m_Price);
}

void ShopItem::DynamicData::Describe(Engine::Schema<DynamicData>& s) {
  s.Field("m_Id", &DynamicData::m_Id);
  s.Field("m_State", &DynamicData::m_State);
  s.Field("m_UnlockMethod", &DynamicData::m_UnlockMethod);
  s.Field("m_PaidAmount", &DynamicData::m_PaidAmount);
  s.Field("m_UnlockLevel", &DynamicData::m_UnlockLevel);
}

void ShopItem::ColorSwap::Describe(Engine::Schema<ColorSwap>& s) {
  s.Field("m_From", &ColorSwap::m_From);
  s.Field("m_To", &ColorSwap::m_To);
}

void ShopItem::Describe(Engine::Schema<ShopItem>& s) {
  s.Field("m_Icon", &ShopItem::m_Icon);
  s.Field("m_Title", &ShopItem::m_Title);
  s.Field("m_ItemTemplate", &ShopItem::m_ItemTemplate);
  s.Field("m_StaticData", &ShopItem::m_StaticData);
  s.Field("m_DynamicData", &ShopItem::m_DynamicData);
  s.Field("m_Slot", &ShopItem::m_Slot);
  s.Field("m_Palette", &ShopItem::m_Palette).MaxCount(64);
  s.Field("m_WinsInARow", &ShopItem::m_WinsInARow).Range(1, 1000);
}

// Reports each bad value and puts a default in its place, so later code meets only values in
// range. An empty id is only reported, as it has no default.
void ShopItem::OnValidate(Engine::LoadIssues& issues) {
  if (m_StaticData.m_Id.empty()) issues.Error("m_StaticData.m_Id", "a shop item needs an id");
  if (m_StaticData.m_Price < 0) {
    issues.Error("m_StaticData.m_Price", "a price is not negative; 0 is used");
    m_StaticData.m_Price = 0;
  }
  // This and the tests below compare with the first and last enumerators, so one added past the
  // end needs its test widened.
  if (m_DynamicData.m_State < State::Locked || m_DynamicData.m_State > State::Purchased) {
    issues.Error("m_DynamicData.m_State", "must be 1 (locked), 2 (unlocked) or 3 (purchased); locked is used");
    m_DynamicData.m_State = State::Locked;
  }
  if (m_DynamicData.m_UnlockMethod < UnlockMethod::Shop || m_DynamicData.m_UnlockMethod > UnlockMethod::Prize) {
    issues.Error("m_DynamicData.m_UnlockMethod",
                 "must be 1 (shop), 2 (progressive), 3 (special offer) or 4 (prize); shop is used");
    m_DynamicData.m_UnlockMethod = UnlockMethod::Shop;
  }
  if (m_StaticData.m_PayoutMethod < PayoutMethod::Coin || m_StaticData.m_PayoutMethod > PayoutMethod::Ads) {
    issues.Error("m_StaticData.m_PayoutMethod", "must be 1 (coin), 2 (key) or 3 (ads); coin is used");
    m_StaticData.m_PayoutMethod = PayoutMethod::Coin;
  }
  if (m_Slot < Slot::Weapon || m_Slot > Slot::Squad) {
    issues.Error("m_Slot", "must be 0 (the weapon) or 1 (the squad); the weapon is used");
    m_Slot = Slot::Weapon;
  }
}

bool ShopItem::Swaps(const Engine::Color& color, Engine::Color& out) const {
  // Authored colours come from the same hex codes, so they compare equal after the round trip
  // to floats; the tolerance only forgives a code written with other rounding.
  constexpr float TOLERANCE = 0.5f / 255.0f;
  // The first matching entry wins. Neighbouring 8-bit steps are 1/255 apart, twice the tolerance,
  // so 128 does not match 129.
  for (const ColorSwap& swap : m_Palette) {
    const Engine::Color& from = swap.m_From;
    if (std::abs(from.r - color.r) <= TOLERANCE && std::abs(from.g - color.g) <= TOLERANCE &&
        std::abs(from.b - color.b) <= TOLERANCE) {
      // Alpha is neither compared nor swapped: the caller's own is kept. Without a match, out is
      // left untouched.
      out = Engine::Color(swap.m_To.r, swap.m_To.g, swap.m_To.b, color.a);
      return true;
    }
  }
  return false;
}

// Never negative: a price of 100 with 120 paid leaves 0.
int32_t ShopItem::Remaining() const { return std::max(0, m_StaticData.m_Price - m_DynamicData.m_PaidAmount); }

// Each change goes into the player's save first, so a listener that saves writes it.
void ShopItem::Lock() {
  m_DynamicData.m_State = State::Locked;
  ShopData* data = ShopData::Instance();
  if (data) data->Remember(*this);
  if (data && !data->onItemLocked.Empty()) data->onItemLocked.Invoke(this);
}

void ShopItem::Unlock() {
  m_DynamicData.m_State = State::Unlocked;
  ShopData* data = ShopData::Instance();
  // Without a shop instance the item still changes, but nothing is saved and no listener hears of
  // it.
  if (data) data->Remember(*this);
  if (data && !data->onItemUnlocked.Empty()) data->onItemUnlocked.Invoke(this);
}

void ShopItem::Payout(int32_t amount) {
  m_DynamicData.m_PaidAmount += amount;
  ShopData* data = ShopData::Instance();
  if (data) data->Remember(*this);
  if (data && !data->onItemPayout.Empty()) data->onItemPayout.Invoke(this, amount);
  // Checked after the payout listeners, which therefore still see the item before its purchase.
  // With a price of 100 and 70 paid, a payout of 30 calls them first and then purchases.
  if (m_DynamicData.m_PaidAmount >= m_StaticData.m_Price) Purchase();
}

void ShopItem::Purchase() {
  // Set to the full price whatever was paid, so Remaining gives 0 for a prize and an overpayment
  // of 110 on 100 is stored as 100.
  m_DynamicData.m_PaidAmount = m_StaticData.m_Price;
  m_DynamicData.m_State = State::Purchased;
  ShopData* data = ShopData::Instance();
  if (data) data->Remember(*this);
  if (data && !data->onItemPurchased.Empty()) data->onItemPurchased.Invoke(this);
}

}  // namespace Orvane::Data
