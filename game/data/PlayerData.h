#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/assets/Json.h"
#include "engine/assets/SchemaFwd.h"
#include "game/core/EventParams.h"
#include "game/core/SingletonDataAsset.h"
#include "game/data/GameData.h"

namespace Orvane::Engine {
class Transform;
}

namespace Orvane::Data::Local {

// The player's progress, coins, settings and upgrade steps, kept in one record that is read
// from and written to "data.json" in the persistent data folder. Owns the two coin purses: the
// saved coins and the coins of the current run; every change to them is reported to analytics.
class PlayerData : public Core::Utilities::SingletonDataAsset<PlayerData> {
 public:
  static constexpr const char* m_FileName = "data.json";
  GameData m_Data;

  PlayerData();

  // Reads the save. A missing or empty file gives a new record; a file that is not a valid
  // record is kept next to the save under a new name (nothing the player had is lost) and a new
  // record is used. A value outside what the game can live with (a level index past any
  // level, a number too large for its field) is replaced with a warning naming it.
  void LoadData();
  // Writes the record atomically, with the keys of the file read that this version does not
  // know; on failure the error is logged and the next save tries again.
  bool SaveData();
  // A new game: the record and the unknown keys go.
  void ResetData();

  void CreateInGameCurrencies();
  void SaveInGameCurrencies();
  void IncreaseCoin(int64_t amount, const std::string& source);
  void DecreaseCoin(int64_t amount, const std::string& source);
  // With the interface effect, the run's balance grows one second later (when the coin burst
  // reaches the counter); the statistics, the report and "OnCollectMoney" happen at once.
  // Allocates nothing (a pick-up in play): the event's parameters are kept and refilled.
  void IncreaseInGameCoin(int32_t amount, std::string_view source, bool isUIEffectActive,
                          Engine::Transform* uiEffectStartTransform);
  void DecreaseInGameCoin(int32_t amount, std::string_view source);

  static std::filesystem::path FilePath();
  static void Describe(Engine::Schema<PlayerData>&) {}

 private:
  void ReportTransaction(const char* currency, int64_t amount, std::string_view source) const;
  // The save as it was read: its keys that the record lacks are written back.
  Engine::JsonOut m_Kept;
  // The parameters of "OnCollectMoney", made with the asset and refilled for every trigger.
  Managers::EventParams m_CollectMoneyParams;
  static std::filesystem::path MoveAside(const std::filesystem::path& path);
};

}  // namespace Orvane::Data::Local
