#include "game/flow/ActionLevelFail.h"

#include "engine/core/Wait.h"
#include "engine/services/Analytics.h"
#include "game/data/PlayerData.h"
#include "game/flow/GameManager.h"

namespace Orvane::LevelLoop {

using Managers::GameManager;

Engine::Routine ActionLevelFail::Action() {
  GameManager* gm = GameManager::Instance();
  gm->m_State = GameManager::State::Failed;
  // A failure ends a run of wins (what a special offer of the shop counts).
  if (auto* player = Data::Local::PlayerData::Instance()) player->m_Data.m_ShopData.m_WinStreak = 0;
  Engine::Analytics::LevelFail(GameManager::CurrentLevelIndex() + 1);
  co_await Engine::Wait::While([gm] { return gm->m_State == GameManager::State::Failed; });
  // The restart: what the failed level changed (its counters, settings) is kept.
  if (auto* player = Data::Local::PlayerData::Instance()) player->SaveData();
}

}  // namespace Orvane::LevelLoop
