#include "game/data/ShopItem.h"

#include <algorithm>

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

void ShopItem::Describe(Engine::Schema<ShopItem>& s) {
  s.Field("m_Icon", &ShopItem::m_Icon);
  s.Field("m_Title", &ShopItem::m_Title);
  s.Field("m_ItemTemplate", &ShopItem::m_ItemTemplate);
  s.Field("m_StaticData", &ShopItem::m_StaticData);
  s.Field("m_DynamicData", &ShopItem::m_DynamicData);
}

void ShopItem::OnValidate(Engine::LoadIssues& issues) {
  if (m_StaticData.m_Id.empty()) issues.Error("m_StaticData.m_Id", "a shop item needs an id");
  if (m_StaticData.m_Price < 0) {
    issues.Error("m_StaticData.m_Price", "a price is not negative; 0 is used");
    m_StaticData.m_Price = 0;
  }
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
}

int32_t ShopItem::Remaining() const { return std::max(0, m_StaticData.m_Price - m_DynamicData.m_PaidAmount); }

void ShopItem::Lock() {
  m_DynamicData.m_State = State::Locked;
  if (ShopData* data = ShopData::Instance(); data && !data->onItemLocked.Empty()) data->onItemLocked.Invoke(this);
}

void ShopItem::Unlock() {
  m_DynamicData.m_State = State::Unlocked;
  if (ShopData* data = ShopData::Instance(); data && !data->onItemUnlocked.Empty()) data->onItemUnlocked.Invoke(this);
}

void ShopItem::Payout(int32_t amount) {
  m_DynamicData.m_PaidAmount += amount;
  if (ShopData* data = ShopData::Instance(); data && !data->onItemPayout.Empty())
    data->onItemPayout.Invoke(this, amount);
  if (m_DynamicData.m_PaidAmount >= m_StaticData.m_Price) Purchase();
}

void ShopItem::Purchase() {
  m_DynamicData.m_PaidAmount = m_StaticData.m_Price;
  m_DynamicData.m_State = State::Purchased;
  if (ShopData* data = ShopData::Instance(); data && !data->onItemPurchased.Empty()) data->onItemPurchased.Invoke(this);
}

}  // namespace Orvane::Data
