#include "game/flow/ActionNextLevel.h"

#include "engine/core/Wait.h"
#include "engine/services/Analytics.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteVariables.h"
#include "game/flow/GameManager.h"

namespace Orvane::LevelLoop {

using Managers::GameManager;

int32_t ActionNextLevel::NextLoopCount(int32_t loopCount, int32_t newIndex, int32_t levelCount,
                                       int32_t interstitialStartLevel) {
  int32_t divisor = levelCount;
  if (loopCount != 0) divisor -= interstitialStartLevel;
  const int32_t remainder = divisor == 0 ? newIndex : newIndex % divisor;
  return remainder == 0 ? loopCount + 1 : loopCount;
}

Engine::Routine ActionNextLevel::Action() {
  auto* player = Data::Local::PlayerData::Instance();
  auto* remote = Data::Remote::RemoteVariables::Instance();
  const int32_t completed = GameManager::CurrentLevelIndex() + 1;
  Data::Local::GameData& data = player->m_Data;
  data.m_CurrentLevelIndex += 1;
  data.m_LevelLoopCount = NextLoopCount(data.m_LevelLoopCount, data.m_CurrentLevelIndex,
                                        remote ? static_cast<int32_t>(remote->m_LevelOrderData.m_LevelList.size()) : 0,
                                        remote ? remote->m_Parameters.m_InterstitialStartLevel : 0);
  // The level is won: saved before it is reported, so that a kill from here on loses none of it
  // and no report is ever ahead of the save.
  player->SaveData();
  Engine::Analytics::LevelComplete(completed);
  co_await Engine::Wait::NextFrame();
  if (auto* current = Data::Local::PlayerData::Instance()) {
    current->SaveInGameCurrencies();
    current->SaveData();  // and its coins banked
  }
}

}  // namespace Orvane::LevelLoop
