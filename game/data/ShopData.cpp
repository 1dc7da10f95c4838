/*
 * Keeps the shop items and the player's record in step, and works out which items are next, in use
 * or earned. OnLoaded copies each item's authored changing part; Restore starts from those copies
 * and lays the saved values over them, so it can run again for another record. In the other
 * direction, items call Remember when they change. m_Items may hold nulls, which the loops skip.
 */
#include "game/data/ShopData.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/Log.h"
#include "game/data/PlayerData.h"

namespace Orvane::Data {

void ShopData::Describe(Engine::Schema<ShopData>& s) {
  Database::Describe(s);
  s.Field("m_Categories", &ShopData::m_Categories);
}

void ShopData::OnLoaded() {
  auto error = [this](size_t i, const std::string& message) {
    Engine::Log::Error("Shop catalogue " + AssetName() + ": m_Items[" + std::to_string(i) + "]: " + message);
  };
  m_Authored.clear();
  for (size_t i = 0; i < m_Items.size(); ++i) {
    const ShopItem* item = m_Items[i];
    // Null items get an entry too, so that m_Authored[i] always belongs to m_Items[i].
    m_Authored.push_back(item ? item->m_DynamicData : ShopItem::DynamicData());
    if (!item) {
      error(i, "not a shop item");
      continue;
    }
    const std::string& category = item->m_StaticData.m_CategoryId;
    if (std::find(m_Categories.begin(), m_Categories.end(), category) == m_Categories.end())
      error(i, "item \"" + item->Id() + "\" is of category \"" + category + "\", which m_Categories lacks");
    // Looks only at earlier items, so a pair with the same id gives one error, at the later of the
    // two.
    for (size_t j = 0; j < i; ++j)
      if (m_Items[j] && m_Items[j]->Id() == item->Id())
        error(i, "another item already has the id \"" + item->Id() + "\"");
  }
}

std::vector<ShopItem*> ShopData::GetCategoryItems(std::string_view category) const {
  std::vector<ShopItem*> items;
  for (ShopItem* item : m_Items)
    if (item && item->m_StaticData.m_CategoryId == category) items.push_back(item);
  return items;
}

// Index 4 means level 5, so an item for level 5 is passed over and one for level 6 qualifies. The
// first in catalogue order wins, even if a later one unlocks sooner.
ShopItem* ShopData::GetNextLockedItem(int currentLevelIndex, std::string_view category) const {
  for (ShopItem* item : m_Items)
    if (item && item->m_StaticData.m_CategoryId == category &&
        item->m_DynamicData.m_UnlockLevel > currentLevelIndex + 1)
      return item;
  return nullptr;
}

ShopItem* ShopData::GetNextLockedItem(int currentLevelIndex) const {
  for (ShopItem* item : m_Items)
    if (item && item->m_DynamicData.m_UnlockLevel > currentLevelIndex + 1) return item;
  return nullptr;
}

ShopItem* ShopData::FindById(std::string_view id) const {
  for (ShopItem* item : m_Items)
    if (item && item->Id() == id) return item;
  return nullptr;
}

void ShopData::Restore(const Local::ShopSaveData& save) {
  for (size_t i = 0; i < m_Items.size() && i < m_Authored.size(); ++i) {
    ShopItem* item = m_Items[i];
    if (!item) continue;
    // Starting from the authored values clears what an earlier record had set on items this save
    // does not mention.
    item->m_DynamicData = m_Authored[i];
    const Local::ShopItemRecord* record = save.Find(item->Id());
    if (!record || m_Authored[i].m_State == ShopItem::State::Purchased) continue;
    item->m_DynamicData.m_State = static_cast<ShopItem::State>(record->m_State);
    // The price may be lower than what was paid: 80 saved against a price of 50 becomes 50. The
    // fields are set directly, so no listener is called.
    item->m_DynamicData.m_PaidAmount = std::min(record->m_PaidAmount, item->m_StaticData.m_Price);
  }
  ++m_LookVersion;
}

// Changes only the record in memory; the file follows with PlayerData::SaveData.
void ShopData::Remember(const ShopItem& item) const {
  if (auto* player = Local::PlayerData::Instance())
    player->m_Data.m_ShopData.Set(item.Id(), static_cast<int32_t>(item.GetState()), item.m_DynamicData.m_PaidAmount);
}

ShopItem* ShopData::Selected(ShopItem::Slot slot) const {
  if (const auto* player = Local::PlayerData::Instance())
    for (const std::string& id : player->m_Data.m_ShopData.m_Selected)
      if (ShopItem* item = FindById(id); item && item->m_Slot == slot && item->GetState() == ShopItem::State::Purchased)
        return item;
  for (ShopItem* item : m_Items)
    if (item && item->m_Slot == slot && item->GetState() == ShopItem::State::Purchased) return item;
  return nullptr;
}

bool ShopData::Select(ShopItem* item) {
  if (!item || item->GetState() != ShopItem::State::Purchased) return false;
  auto* player = Local::PlayerData::Instance();
  if (!player) return false;
  std::vector<std::string>& selected = player->m_Data.m_ShopData.m_Selected;
  // One choice per slot: the slot's earlier one (and ids no item has any more) make way.
  std::erase_if(selected, [&](const std::string& id) {
    const ShopItem* other = FindById(id);
    return !other || other->m_Slot == item->m_Slot;
  });
  // Added after the erase, so choosing the item already in use still leaves one entry for it.
  selected.push_back(item->Id());
  ++m_LookVersion;
  return true;
}

int ShopData::UnlockEarned(int32_t levelsCompleted, int32_t winStreak) {
  // With 4 levels completed the number is 5: a progressive item set to 5 opens now, while a prize
  // set to 5 waits for the fifth completion.
  const int32_t levelNumber = levelsCompleted + 1;
  int changed = 0;
  for (ShopItem* item : m_Items) {
    // Items that already left the locked state are passed over, so repeated calls do not count
    // them again. Listeners run inside this loop and must not change m_Items.
    if (!item || item->GetState() != ShopItem::State::Locked) continue;
    const ShopItem::DynamicData& d = item->m_DynamicData;
    switch (d.m_UnlockMethod) {
      case ShopItem::UnlockMethod::Shop:
        item->Unlock();
        ++changed;
        break;
      case ShopItem::UnlockMethod::Progressive:
        if (levelNumber >= d.m_UnlockLevel) {
          item->Unlock();
          ++changed;
        }
        break;
      case ShopItem::UnlockMethod::SpecialOffer:
        if (winStreak >= item->m_WinsInARow) {
          item->Unlock();
          ++changed;
        }
        break;
      case ShopItem::UnlockMethod::Prize:
        if (levelsCompleted >= d.m_UnlockLevel) {
          // A prize goes from locked straight to purchased, with no coins taken here.
          item->Purchase();
          ++changed;
        }
        break;
    }
  }
  return changed;
}

}  // namespace Orvane::Data
