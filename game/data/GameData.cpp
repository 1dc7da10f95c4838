/*
 * Describes the saved player state field by field and holds the few operations on it. GameData is
 * the root: its schema names the settings, currency, upgrade and shop parts, whose own Describe
 * functions give their fields and limits. Coin sums go through AddCoins, which saturates instead
 * of wrapping, and shop records are found and updated by id.
 */
#include "game/data/GameData.h"

#include <algorithm>

#include "engine/assets/Schema.h"

namespace Orvane::Data::Local {

int64_t AddCoins(int64_t balance, int64_t amount) {
  int64_t sum;
  // The builtin returns true when the sum does not fit in 64 bits. That takes two operands of the
  // same sign, so the sign of amount alone tells which limit was passed.
  if (__builtin_add_overflow(balance, amount, &sum)) sum = amount > 0 ? MAX_COINS : -MAX_COINS;
  // Sums that fit in 64 bits can still lie beyond the coin limit, so they are clamped too: a
  // balance of MAX_COINS plus 1 stays MAX_COINS.
  return std::clamp(sum, -MAX_COINS, MAX_COINS);
}

void SettingsData::Describe(Engine::Schema<SettingsData>& s) {
  s.Field("m_IsSoundOn", &SettingsData::m_IsSoundOn);
  s.Field("m_IsHapticOn", &SettingsData::m_IsHapticOn);
  s.Field("m_Quality", &SettingsData::m_Quality).Range(-1, 2);
  s.Field("m_AutoQuality", &SettingsData::m_AutoQuality).Range(0, 2);
}

void Currency::Describe(Engine::Schema<Currency>& s) {
  // The same limits as AddCoins keeps, so its results always fit this range.
  s.Field("m_Value", &Currency::m_Value).Range(-MAX_COINS, MAX_COINS);
  s.Field("m_MaxValue", &Currency::m_MaxValue).Range(-MAX_COINS, MAX_COINS);
}

void CurrencyData::Describe(Engine::Schema<CurrencyData>& s) { s.Field("m_Coin", &CurrencyData::m_Coin); }

void IncrementalProperty::Describe(Engine::Schema<IncrementalProperty>& s) {
  s.Field("m_Id", &IncrementalProperty::m_Id);
  s.Field("m_LevelIndex", &IncrementalProperty::m_LevelIndex).Range(0, MAX_UPGRADE_STEP);
}

void IncrementalData::Describe(Engine::Schema<IncrementalData>& s) {
  s.Field("m_Data", &IncrementalData::m_Data).MaxCount(MAX_SAVED_UPGRADES);
}

void ShopItemRecord::Describe(Engine::Schema<ShopItemRecord>& s) {
  s.Field("m_Id", &ShopItemRecord::m_Id);
  s.Field("m_State", &ShopItemRecord::m_State).Range(1, 3);
  s.Field("m_PaidAmount", &ShopItemRecord::m_PaidAmount).Range(0, 1e9);
}

// Linear search by exact id. The pointer is into m_Items, and a Set that adds a record may
// invalidate it.
const ShopItemRecord* ShopSaveData::Find(std::string_view id) const {
  for (const ShopItemRecord& item : m_Items)
    if (item.m_Id == id) return &item;
  return nullptr;
}

// Updates the record in place when the id is known and appends one otherwise, so repeated calls
// with one id do not pile up duplicates.
void ShopSaveData::Set(std::string_view id, int32_t state, int32_t paidAmount) {
  for (ShopItemRecord& item : m_Items)
    if (item.m_Id == id) {
      item.m_State = state;
      item.m_PaidAmount = paidAmount;
      return;
    }
  // The id is copied into a string of its own, so the caller's view need not outlive the call.
  m_Items.push_back({std::string(id), state, paidAmount});
}

void ShopSaveData::Describe(Engine::Schema<ShopSaveData>& s) {
  s.Field("m_Items", &ShopSaveData::m_Items).MaxCount(MAX_SAVED_SHOP_ITEMS);
  s.Field("m_Selected", &ShopSaveData::m_Selected).MaxCount(MAX_SAVED_SHOP_ITEMS);
  s.Field("m_WinStreak", &ShopSaveData::m_WinStreak).Range(0, MAX_LEVEL_INDEX);
}

void GameData::Describe(Engine::Schema<GameData>& s) {
  s.Field("m_CurrentLevelIndex", &GameData::m_CurrentLevelIndex).Range(0, MAX_LEVEL_INDEX);
  s.Field("m_FinishHighScore", &GameData::m_FinishHighScore).Range(-1, 1e9);
  s.Field("m_LevelLoopCount", &GameData::m_LevelLoopCount).Range(0, MAX_LEVEL_INDEX);
  s.Field("m_EndingArriveCount", &GameData::m_EndingArriveCount).Range(0, MAX_LEVEL_INDEX);
  s.Field("m_Settings", &GameData::m_Settings);
  s.Field("m_Currencies", &GameData::m_Currencies);
  s.Field("m_InGameCurrencies", &GameData::m_InGameCurrencies);
  s.Field("m_IncrementalData", &GameData::m_IncrementalData);
  s.Field("m_TutorialsDone", &GameData::m_TutorialsDone).MaxCount(MAX_SAVED_TUTORIALS);
  s.Field("m_ShopData", &GameData::m_ShopData);
}

// Compares whole ids, case included; an empty list gives false.
bool GameData::IsTutorialDone(std::string_view id) const {
  return std::find(m_TutorialsDone.begin(), m_TutorialsDone.end(), id) != m_TutorialsDone.end();
}

}  // namespace Orvane::Data::Local
