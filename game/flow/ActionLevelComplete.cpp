#include "game/flow/ActionLevelComplete.h"

#include <algorithm>

#include "engine/core/Wait.h"
#include "engine/services/Analytics.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteVariables.h"
#include "game/data/ShopData.h"
#include "game/flow/ActionNextLevel.h"
#include "game/flow/GameManager.h"

namespace Orvane::LevelLoop {

using Managers::GameManager;

void ActionLevelComplete::WinLevel() {
  auto* player = Data::Local::PlayerData::Instance();
  if (!player) return;
  auto* remote = Data::Remote::RemoteVariables::Instance();
  Data::Local::GameData& data = player->m_Data;
  const int32_t completed = data.m_CurrentLevelIndex + 1;
  // At the highest index a save holds, the level is played again: one more would be read back
  // as this one, a level lost at every start.
  data.m_CurrentLevelIndex = std::min(data.m_CurrentLevelIndex + 1, Data::Local::MAX_LEVEL_INDEX);
  data.m_LevelLoopCount =
      ActionNextLevel::NextLoopCount(data.m_LevelLoopCount, data.m_CurrentLevelIndex,
                                     remote ? static_cast<int32_t>(remote->m_LevelOrderData.m_LevelList.size()) : 0,
                                     remote ? remote->m_Parameters.m_InterstitialStartLevel : 0);
  player->BankInGameCurrencies();
  data.m_ShopData.m_WinStreak += 1;
  if (Data::ShopData* shop = Data::ShopData::Instance())
    shop->UnlockEarned(data.m_CurrentLevelIndex, data.m_ShopData.m_WinStreak);
  // Saved before it is reported, so that no report is ever ahead of the save.
  player->SaveData();
  Engine::Analytics::LevelComplete(completed);
}

Engine::Routine ActionLevelComplete::Action() {
  GameManager* gm = GameManager::Instance();
  gm->m_State = GameManager::State::Completed;
  WinLevel();
  // Coins that reach the purse on this screen (one still flying, the chance meter's bonus, the
  // testers' key) are banked and saved as they come.
  while (gm->m_State == GameManager::State::Completed) {
    auto* player = Data::Local::PlayerData::Instance();
    if (player && player->m_Data.m_InGameCurrencies.m_Coin.m_Value != player->BankedInGameCurrencies()) {
      player->BankInGameCurrencies();
      player->SaveData();
    }
    co_await Engine::Wait::NextFrame();
  }
}

}  // namespace Orvane::LevelLoop
