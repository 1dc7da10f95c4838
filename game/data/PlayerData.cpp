/*
 * Loads, keeps and writes the player's record, and moves coins between the run's purse and the
 * saved purse. Loading settles the record first (read from the file, or new) and then hands its
 * shop part to the shop. The coin methods change the record in memory and report to analytics;
 * none of them calls SaveData. m_Banked and m_BankedOnce describe the current run's purse and are
 * cleared whenever it is, while m_Kept carries unknown keys from a read to the next write.
 */
#include "game/data/PlayerData.h"

#include <chrono>
#include <ctime>

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Analytics.h"
#include "engine/services/PersistentData.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/core/Logger.h"
#include "game/core/Utilities.h"
#include "game/data/LocalVariables.h"
#include "game/data/ShopData.h"

namespace Orvane::Data::Local {

using Core::Logger;
using Engine::PersistentData;

namespace {
constexpr const char* TAG = "PlayerData";
}

std::filesystem::path PlayerData::FilePath() { return PersistentData::Folder() / m_FileName; }

// Renames the file within its own folder, adding ".unreadable-" and a UTC time stamp. An empty
// result means the rename failed, which ReadSave uses to choose its warning.
std::filesystem::path PlayerData::MoveAside(const std::filesystem::path& path) {
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
  std::filesystem::path aside;
  std::error_code ec;
  // The first try adds no number; if that name is taken, "-1", "-2" and so on follow the stamp.
  for (int n = 0; n < 1000; ++n) {
    aside = path.string() + ".unreadable-" + stamp + (n ? "-" + std::to_string(n) : std::string());
    if (!std::filesystem::exists(aside, ec)) break;
  }
  std::filesystem::rename(path, aside, ec);
  return ec ? std::filesystem::path() : aside;
}

void PlayerData::LoadData() {
  // Must come before RestoreShop, which passes on the m_ShopData that this call settles.
  ReadSave();
  RestoreShop();
}

void PlayerData::RestoreShop() {
  if (ShopData* shop = ShopData::Instance()) shop->Restore(m_Data.m_ShopData);
}

void PlayerData::ReadSave() {
  const std::filesystem::path path = FilePath();
  // Cleared before any early return, so keys kept from an earlier read cannot end up in a new
  // record.
  m_Kept = Engine::JsonOut::Object();
  PersistentData::RemoveTemporaries(path);
  // Anything at the save's name is read (and a FIFO, a folder or a broken link refused and
  // moved aside); only nothing at all is a new game.
  std::error_code ec;
  // symlink_status does not follow a link, so a broken one still counts as present here.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
    Logger::Log(TAG, " Player Data Can't Load. New Data Created");
    m_Data = GameData();
    return;
  }
  std::string text, error;
  bool readable = PersistentData::ReadAll(path, text, error);
  // Tested before parsing, because blank text is not valid JSON and would otherwise go the way of
  // a damaged save.
  if (readable && text.find_first_not_of(" \t\r\n") == std::string::npos) {
    m_Data = GameData();  // an empty file holds nothing to keep
    Logger::Log(TAG, " Player Data Loaded " + path.string());
    return;
  }
  Engine::LoadIssues issues;
  issues.SetFile(path.string());
  GameData loaded;
  if (readable && Engine::ReadRecordText(text, loaded, issues, &m_Kept)) {
    m_Data = std::move(loaded);
    Logger::Log(TAG, " Player Data Loaded " + path.string());
    return;
  }
  // Not a valid record: keep the file for the player's sake and start afresh.
  const std::string reason = readable ? issues.Summary() : error;
  // The file has to leave this path now: the next SaveData writes to the same name and would
  // replace it.
  const std::filesystem::path aside = MoveAside(path);
  if (aside.empty())
    Logger::LogWarning(TAG, "Save " + path.string() + " is not valid (" + reason +
                                ") and could not be moved aside; a new record is used");
  else
    Logger::LogWarning(TAG, "Save " + path.string() + " is not valid (" + reason + "); it was kept as " +
                                aside.string() + " and a new record is used");
  Logger::Log(TAG, " Player Data Can't Load. New Data Created");
  m_Data = GameData();
}

bool PlayerData::SaveData() {
  // The record is replaced by its clone on every save, so do not hold references into its lists
  // across this call.
  m_Data = m_Data.Clone();
  std::string error;
  const std::filesystem::path path = FilePath();
  // Never more than the next start reads back: the kept keys of another version give way first,
  // the largest of them first, and are forgotten once left out.
  std::vector<std::string> leftOut;
  const std::string text = Engine::WriteRecordText(m_Data, m_Kept, PersistentData::MAX_FILE_BYTES, leftOut);
  if (!leftOut.empty()) {
    std::string names;
    for (const std::string& name : leftOut) names += (names.empty() ? "\"" : ", \"") + name + "\"";
    Logger::LogWarning(TAG, "The save would be larger than the " + std::to_string(PersistentData::MAX_FILE_BYTES) +
                                " bytes a start reads; the keys this version does not know " + names +
                                " (the largest first) are left out of it");
    // Keeps just what was written; with the old m_Kept, the next save would meet the same
    // oversized keys and warn again.
    if (auto written = Engine::JsonDocument::Parse(text)) m_Kept = Engine::JsonOut::Copy(written->Root());
  }
  // The folder comes first, and either step leaves its reason in error. m_Data is untouched by a
  // failure.
  if (!PersistentData::EnsureFolder(&error) || !PersistentData::WriteAtomic(path, text, error)) {
    Logger::LogError(TAG, " Player Data Can't Save: " + error);
    return false;
  }
  Logger::Log(TAG, " Player Data Saved " + path.string());
  return true;
}

void PlayerData::ResetData() {
  m_Data = GameData();
  // Without this, SaveData below would write the old file's unknown keys into the new game.
  m_Kept = Engine::JsonOut::Object();
  m_Banked = 0;
  m_BankedOnce = false;
  RestoreShop();
  SaveData();
}

// A pick-up in play allocates nothing: the event's keys are made here, once.
PlayerData::PlayerData()
    : m_CollectMoneyParams{{Managers::EventKeys::Amount, int32_t{0}},
                           {Managers::EventKeys::IsUIEffectActive, false},
                           {Managers::EventKeys::UIEffectStartTransform, Engine::Ref<Engine::Object>()}} {}

void PlayerData::CreateInGameCurrencies() {
  m_Data.m_InGameCurrencies.m_Coin = Currency();
  // Must go with the purse: if 50 stayed here from the last run, a new purse of 30 would bank -20.
  m_Banked = 0;
  m_BankedOnce = false;
}

// Adds the whole purse and ignores m_Banked, so within one run it is an alternative to
// BankInGameCurrencies, not an addition to it.
void PlayerData::SaveInGameCurrencies() { IncreaseCoin(m_Data.m_InGameCurrencies.m_Coin.m_Value, "ingame_coin_save"); }

int64_t PlayerData::BankInGameCurrencies() {
  // With 120 in the purse the first call banks 120; if 10 more arrive, the next banks 130 - 120 =
  // 10, and a third returns 0 without a report.
  const int64_t amount = m_Data.m_InGameCurrencies.m_Coin.m_Value - m_Banked;
  if (amount == 0 && m_BankedOnce) return 0;
  IncreaseCoin(amount, "ingame_coin_save");
  m_Banked += amount;
  m_BankedOnce = true;
  return amount;
}

// The level is sent one-based, so index 0 is reported as 1. The saved balance is read here, which
// is why IncreaseCoin and DecreaseCoin update it before calling.
void PlayerData::ReportTransaction(const char* currency, int64_t amount, std::string_view source) const {
  Engine::Analytics::Transaction(currency, m_Data.m_CurrentLevelIndex + 1, amount, m_Data.m_Currencies.m_Coin.m_Value,
                                 source);
}

void PlayerData::IncreaseCoin(int64_t amount, const std::string& source) {
  m_Data.m_Currencies.m_Coin.m_Value = AddCoins(m_Data.m_Currencies.m_Coin.m_Value, amount);
  ReportTransaction("coin", amount, source);
}

void PlayerData::DecreaseCoin(int64_t amount, const std::string& source) {
  m_Data.m_Currencies.m_Coin.m_Value = AddCoins(m_Data.m_Currencies.m_Coin.m_Value, -amount);
  ReportTransaction("coin", -amount, source);
}

void PlayerData::IncreaseInGameCoin(int32_t amount, std::string_view source, bool isUIEffectActive,
                                    Engine::Transform* uiEffectStartTransform) {
  if (isUIEffectActive) {
    // Read through Instance() when the call fires: a save may have replaced the record.
    Core::Utilities::Utilities::DelayedCall(1.0f, [amount] {
      if (PlayerData* data = Instance()) {
        int64_t& coins = data->m_Data.m_InGameCurrencies.m_Coin.m_Value;
        coins = AddCoins(coins, amount);
      }
    });
  } else {
    m_Data.m_InGameCurrencies.m_Coin.m_Value = AddCoins(m_Data.m_InGameCurrencies.m_Coin.m_Value, amount);
  }
  // Counted at once even when the purse grows a second later, so the total can run ahead of the
  // purse for that time.
  if (LocalVariables* local = LocalVariables::Instance()) local->m_TotalEarnedMoney += amount;
  ReportTransaction("ingame_coin", amount, source);
  // Looked up by view: a key longer than the short-string buffer would be a new string each time.
  m_CollectMoneyParams.find(std::string_view(Managers::EventKeys::Amount))->second = amount;
  // The result of find is used unchecked: the constructor's three keys must stay in the map.
  m_CollectMoneyParams.find(std::string_view(Managers::EventKeys::IsUIEffectActive))->second = isUIEffectActive;
  m_CollectMoneyParams.find(std::string_view(Managers::EventKeys::UIEffectStartTransform))->second =
      Engine::Ref<Engine::Object>(uiEffectStartTransform ? &uiEffectStartTransform->GetSceneObject() : nullptr);
  // The same map serves every trigger, so a listener that kept a reference to it would later see
  // another pick-up's values.
  Managers::EventManager::TriggerEvent(Managers::Events::OnCollectMoney, m_CollectMoneyParams);
}

// The amount is given as a positive number: 30 takes 30 from the purse, adds 30 to the spent total
// and is reported as -30. No event is raised.
void PlayerData::DecreaseInGameCoin(int32_t amount, std::string_view source) {
  m_Data.m_InGameCurrencies.m_Coin.m_Value = AddCoins(m_Data.m_InGameCurrencies.m_Coin.m_Value, -amount);
  if (LocalVariables* local = LocalVariables::Instance()) local->m_TotalSpentMoney += amount;
  ReportTransaction("ingame_coin", -amount, source);
}

}  // namespace Orvane::Data::Local
