#include "game/flow/ActionNextLevel.h"

#include "engine/core/Wait.h"
#include "game/data/PlayerData.h"

namespace Orvane::LevelLoop {

int32_t ActionNextLevel::NextLoopCount(int32_t loopCount, int32_t newIndex, int32_t levelCount,
                                       int32_t interstitialStartLevel) {
  int32_t divisor = levelCount;
  if (loopCount != 0) divisor -= interstitialStartLevel;
  const int32_t remainder = divisor == 0 ? newIndex : newIndex % divisor;
  return remainder == 0 ? loopCount + 1 : loopCount;
}

Engine::Routine ActionNextLevel::Action() {
  // The level was won, banked and saved when it was completed; what reached the run's purse
  // since (a coin still flying to the counter, a bonus) is banked now, once.
  co_await Engine::Wait::NextFrame();
  if (auto* player = Data::Local::PlayerData::Instance()) {
    player->BankInGameCurrencies();
    player->SaveData();
  }
}

}  // namespace Orvane::LevelLoop
