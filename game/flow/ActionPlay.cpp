/*
 * Prepares the run's data first, then sets the shared state to Playing and sleeps until other code
 * puts a different state in its place, whichever that is.
 */
#include "game/flow/ActionPlay.h"

#include "engine/core/Wait.h"
#include "engine/services/Analytics.h"
#include "game/data/LevelReward.h"
#include "game/data/PlayerData.h"
#include "game/flow/GameManager.h"

namespace Orvane::LevelLoop {

using Managers::GameManager;

Engine::Routine ActionPlay::Action() {
  if (auto* player = Data::Local::PlayerData::Instance()) player->CreateInGameCurrencies();
  Data::LevelReward::Begin();
  // Level indices count from 0 and the report from 1: index 4 is reported as level 5.
  Engine::Analytics::LevelStart(GameManager::CurrentLevelIndex() + 1);
  GameManager* gm = GameManager::Instance();
  gm->m_State = GameManager::State::Playing;
  co_await Engine::Wait::While([gm] { return gm->m_State == GameManager::State::Playing; });
}

}  // namespace Orvane::LevelLoop
