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
  // level, a number too large for its field) is replaced with a warning naming it. The shop's
  // items are then put back where the record has them.
  void LoadData();
  // Writes the record atomically, with the keys of the file read that this version does not
  // know; on failure the error is logged and the next save tries again.
  bool SaveData();
  // A new game: the record and the unknown keys go.
  void ResetData();

  // Empties the run's purse (nothing of it banked yet).
  void CreateInGameCurrencies();
  void SaveInGameCurrencies();
  // Banks what the run's purse holds beyond what was banked from it already, and returns that
  // amount: the level's coins go into the saved coins the moment the level is completed, and
  // what reaches the purse later (a coin still flying, the chance meter's bonus) when it is
  // banked again, so no coin is banked twice. The first call of a run always reports its
  // transaction, even of 0 coins; later calls only when there is something to bank.
  int64_t BankInGameCurrencies();
  // The part of the run's purse already in the saved coins.
  int64_t BankedInGameCurrencies() const { return m_Banked; }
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
  void ReadSave();
  void RestoreShop();
  int64_t m_Banked = 0;
  bool m_BankedOnce = false;
  // The save as it was read: its keys that the record lacks are written back.
  Engine::JsonOut m_Kept;
  // The parameters of "OnCollectMoney", made with the asset and refilled for every trigger.
  Managers::EventParams m_CollectMoneyParams;
  static std::filesystem::path MoveAside(const std::filesystem::path& path);
};

}  // namespace Orvane::Data::Local
