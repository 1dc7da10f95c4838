#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "game/core/CallbackList.h"
#include "game/core/Database.h"
#include "game/data/ShopItem.h"

namespace Orvane::Data {

// The shop's catalogue: every ShopItem in catalogue order, the categories, and the lists that
// hear of each item's changes (called only when they have listeners). It neither saves nor
// interprets the items' unlock and payout methods: that is the shop screens' part.
class ShopData : public Core::Data::Database<ShopData, ShopItem> {
 public:
  Core::CallbackList<ShopItem*> onItemLocked;
  Core::CallbackList<ShopItem*> onItemUnlocked;
  Core::CallbackList<ShopItem*, int32_t> onItemPayout;
  Core::CallbackList<ShopItem*> onItemPurchased;
  std::vector<std::string> m_Categories;

  // A new list of the items of `category`, in catalogue order.
  std::vector<ShopItem*> GetCategoryItems(std::string_view category) const;
  // The first item (of `category`) that unlocks at a later level than the player's:
  // m_UnlockLevel > currentLevelIndex + 1 (the index is the saved zero-based one). Null if none.
  ShopItem* GetNextLockedItem(int currentLevelIndex, std::string_view category) const;
  ShopItem* GetNextLockedItem(int currentLevelIndex) const;
  // The item whose m_Id is `id`, or null.
  ShopItem* FindById(std::string_view id) const;

  static void Describe(Engine::Schema<ShopData>& s);
  // Once every item has been read: each item is set, its category listed and its id unique
  // (one error line for each fault).
  void OnLoaded() override;
};

}  // namespace Orvane::Data
