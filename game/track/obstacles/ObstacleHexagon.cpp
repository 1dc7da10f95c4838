/*
 * Toughens a block once, as it starts.
 */
#include "game/track/obstacles/ObstacleHexagon.h"

#include "game/data/PlayerData.h"
#include "game/data/RemoteVariables.h"
#include "game/track/ModuleDamageable.h"

namespace Orvane::RunnerGenerator {

void ObstacleHexagon::OnStart() {
  Game::ModuleDamageable* module = m_ModuleDamageable.Get();
  if (!module) return;
  const auto* remote = Data::Remote::RemoteVariables::Instance();
  const auto* player = Data::Local::PlayerData::Instance();
  const float increase = remote ? remote->m_Parameters.m_ObstacleHealthIncrease : 0.0f;
  const int loops = player ? player->m_Data.m_LevelLoopCount : 0;
  // Has to come before CalculateHealth, which works from the raised maximum: 100 health, an
  // increase of 5 and 3 loops give 115. Without remote variables or player data it adds nothing.
  module->m_MaxHealth += increase * static_cast<float>(loops);
  module->CalculateHealth();
}

}  // namespace Orvane::RunnerGenerator
