#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "game/core/PrettyValue.h"

namespace Orvane::Core::Data::Local {
// Base of every saved record.
struct LocalData {};
}  // namespace Orvane::Core::Data::Local

namespace Orvane::Data::Local {

using Orvane::Core::Data::Local::LocalData;

// What a save may hold, read back clamped into these: a million levels and a thousand million
// million coins are past any player, and far enough from the integer types that no step of the
// game's arithmetic on them can overflow.
constexpr int32_t MAX_LEVEL_INDEX = 1000000;
constexpr int64_t MAX_COINS = 1000000000000000;
constexpr int32_t MAX_UPGRADE_STEP = 10000;
constexpr size_t MAX_SAVED_UPGRADES = 256;
constexpr size_t MAX_SAVED_TUTORIALS = 64;

// `balance` + `amount`, kept within +-MAX_COINS.
int64_t AddCoins(int64_t balance, int64_t amount);

enum class PlayerDataType : int32_t { PersistentData = 0, TempData = 1, Specific = 2 };

struct SettingsData : LocalData {
  bool m_IsSoundOn = true;
  bool m_IsHapticOn = true;
  // The render quality the player chose: 0 low, 1 medium, 2 high; -1 leaves it to the game (the
  // remote parameter m_Quality).
  int32_t m_Quality = -1;
  // The level the automatic quality last stepped to: where it starts next time.
  int32_t m_AutoQuality = 2;
  static void Describe(Engine::Schema<SettingsData>& s);
};

struct Currency : LocalData {
  std::string GroupTitle = "Coin";  // not saved
  int64_t m_Value = 0;
  int64_t m_MaxValue = 0;
  Core::Data::PrettyValue Pretty() const { return Core::Data::PrettyValue(m_Value); }
  static void Describe(Engine::Schema<Currency>& s);
};

struct CurrencyData : LocalData {
  std::string GroupTitle;  // not saved
  Currency m_Coin;
  CurrencyData() = default;
  explicit CurrencyData(std::string title) : GroupTitle(std::move(title)) {}
  static void Describe(Engine::Schema<CurrencyData>& s);
};

// One saved upgrade step.
struct IncrementalProperty {
  std::string m_Id;
  int32_t m_LevelIndex = 0;
  static void Describe(Engine::Schema<IncrementalProperty>& s);
};

struct IncrementalData : LocalData {
  std::vector<IncrementalProperty> m_Data;
  static void Describe(Engine::Schema<IncrementalData>& s);
};

// Declared for the data layer; not part of the save.
struct InventoryData : LocalData {};

// What a save may hold of the shop: more items or selections than any catalogue has are cut.
constexpr size_t MAX_SAVED_SHOP_ITEMS = 512;

// One shop item as the player has it: where it stands (1 locked, 2 unlocked, 3 purchased) and
// what was paid towards it.
struct ShopItemRecord {
  std::string m_Id;
  int32_t m_State = 1;
  int32_t m_PaidAmount = 0;
  static void Describe(Engine::Schema<ShopItemRecord>& s);
};

// The shop as the player has it: every item whose state or payments moved from the catalogue's
// own, the ids of the items in use (one per thing they dress: the weapon, the squad), and the
// levels won in a row since the last failure (what a special offer asks for).
struct ShopSaveData : LocalData {
  std::vector<ShopItemRecord> m_Items;
  std::vector<std::string> m_Selected;
  int32_t m_WinStreak = 0;

  // The record of `id`, or null.
  const ShopItemRecord* Find(std::string_view id) const;
  // Writes what `id` stands at now (a new record when it had none).
  void Set(std::string_view id, int32_t state, int32_t paidAmount);
  static void Describe(Engine::Schema<ShopSaveData>& s);
};

// Everything the game remembers about the player, saved as "data.json".
struct GameData : LocalData {
  int32_t m_CurrentLevelIndex = 0;
  int32_t m_FinishHighScore = -1;
  int32_t m_LevelLoopCount = 0;
  int32_t m_EndingArriveCount = 0;
  SettingsData m_Settings;
  CurrencyData m_Currencies{"Currency"};
  CurrencyData m_InGameCurrencies{"In Game Currency"};
  IncrementalData m_IncrementalData;
  // The ids of the tutorial lessons the player has done; their hints never show again.
  std::vector<std::string> m_TutorialsDone;
  // What was bought in the shop and what is in use: older builds keep it as a key they do not
  // know.
  ShopSaveData m_ShopData;

  // Whether the lesson `id` is done.
  bool IsTutorialDone(std::string_view id) const;
  // A deep copy of the record and everything it holds.
  GameData Clone() const { return *this; }
  static void Describe(Engine::Schema<GameData>& s);
};

}  // namespace Orvane::Data::Local
