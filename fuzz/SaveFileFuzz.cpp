// A save file is outside input: whatever it holds, reading it must end in a record or a refusal,
// every value within what the game can live with, and what is written back (the keys this
// version does not know among them) must read again as the same text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/Schema.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Orvane;
  using namespace Orvane::Data::Local;
  Engine::Log::SetEchoToStderr(false);
  GameData record;
  Engine::LoadIssues issues;
  Engine::JsonOut kept;
  if (!Engine::ReadRecordText(Fuzz::Text(data, size), record, issues, &kept)) return 0;
  if (record.m_CurrentLevelIndex < 0 || record.m_CurrentLevelIndex > MAX_LEVEL_INDEX) __builtin_trap();
  for (const Currency* coin : {&record.m_Currencies.m_Coin, &record.m_InGameCurrencies.m_Coin})
    if (coin->m_Value < -MAX_COINS || coin->m_Value > MAX_COINS) __builtin_trap();
  if (record.m_IncrementalData.m_Data.size() > MAX_SAVED_UPGRADES) __builtin_trap();
  const std::string text = Engine::WriteRecordText(record, kept);
  GameData again;
  Engine::LoadIssues more;
  Engine::JsonOut keptAgain;
  if (!Engine::ReadRecordText(text, again, more, &keptAgain) || Engine::WriteRecordText(again, keptAgain) != text)
    __builtin_trap();
  // The game's arithmetic on what was read cannot overflow.
  (void)AddCoins(AddCoins(record.m_Currencies.m_Coin.m_Value, INT64_MAX), INT64_MIN);
  return 0;
}
