#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "game/core/CallbackList.h"
#include "game/core/Database.h"
#include "game/data/ShopItem.h"

namespace Orvane::Data {

namespace Local {
struct ShopSaveData;
}

// The shop's catalogue: every ShopItem in catalogue order, the categories, and the lists that
// hear of each item's changes (called only when they have listeners).
//
// The player's shop is part of the save (GameData::m_ShopData): every change of an item is
// written into the record at once (Remember), and reading a save puts the items back where
// the player had them (Restore). The items in use, one per slot, are saved with them; the squad
// and its weapon are drawn in their colours (SquadLook). The rules by which items become
// available are here too (UnlockEarned), so that the shop and the level's end apply the same.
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

  // Every item as authored, then as `save` has it (an id the catalogue lacks is skipped; an
  // item authored as purchased stays so). Counts as a change of the looks.
  void Restore(const Local::ShopSaveData& save);
  // Writes `item`'s state and payments into the player's save.
  void Remember(const ShopItem& item) const;
  // The item in use for `slot`: the saved choice while it is purchased, else the first
  // purchased item of that slot in catalogue order; null when none is.
  ShopItem* Selected(ShopItem::Slot slot) const;
  // Puts a purchased item in use for its slot (saved with the player's record); false, and no
  // change, for an item not purchased.
  bool Select(ShopItem* item);
  // Grows with every change of the items in use: readers compare it instead of looking again.
  uint32_t LookVersion() const { return m_LookVersion; }
  // Makes available what the player has earned: items sold from the start unlock, progressive
  // ones at their level number, special offers after their wins in a row; prizes are given
  // (purchased) once their level is completed. `levelsCompleted` is the saved level index.
  // Returns the number of items that changed.
  int UnlockEarned(int32_t levelsCompleted, int32_t winStreak);

  static void Describe(Engine::Schema<ShopData>& s);
  // Once every item has been read: each item is set, its category listed and its id unique
  // (one error line for each fault).
  void OnLoaded() override;

 private:
  // The items' changing parts as authored, by item index.
  std::vector<ShopItem::DynamicData> m_Authored;
  uint32_t m_LookVersion = 1;
};

}  // namespace Orvane::Data
