#include "game/data/ShopData.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/Log.h"

namespace Orvane::Data {

void ShopData::Describe(Engine::Schema<ShopData>& s) {
  Database::Describe(s);
  s.Field("m_Categories", &ShopData::m_Categories);
}

void ShopData::OnLoaded() {
  auto error = [this](size_t i, const std::string& message) {
    Engine::Log::Error("Shop catalogue " + AssetName() + ": m_Items[" + std::to_string(i) + "]: " + message);
  };
  for (size_t i = 0; i < m_Items.size(); ++i) {
    const ShopItem* item = m_Items[i];
    if (!item) {
      error(i, "not a shop item");
      continue;
    }
    const std::string& category = item->m_StaticData.m_CategoryId;
    if (std::find(m_Categories.begin(), m_Categories.end(), category) == m_Categories.end())
      error(i, "item \"" + item->Id() + "\" is of category \"" + category + "\", which m_Categories lacks");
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

}  // namespace Orvane::Data
