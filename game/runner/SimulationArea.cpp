/*
 * Works out the area's length and health when the scene starts. The health per platform is raised
 * first by the player's loop count, then the container's children are counted and give both
 * totals.
 */
#include "game/runner/SimulationArea.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteVariables.h"

namespace Orvane::RunnerGenerator {

void SimulationArea::Describe(Engine::Schema<SimulationArea>& s) {
  s.Field("m_GunPlatform", &SimulationArea::m_GunPlatform);
  s.Field("m_PlatformContainer", &SimulationArea::m_PlatformContainer);
  s.Field("m_RewardPlatform", &SimulationArea::m_RewardPlatform);
  s.Field("m_CustomizeHealth", &SimulationArea::m_CustomizeHealth);
  s.Field("m_TotalHealth", &SimulationArea::m_TotalHealth);
  s.Field("m_PerHealth", &SimulationArea::m_PerHealth);
  s.Field("m_StartPoint", &SimulationArea::m_StartPoint);
  s.Field("m_DistanceBetweenPlatforms", &SimulationArea::m_DistanceBetweenPlatforms);
  s.Field("m_PlatformCount", &SimulationArea::m_PlatformCount);
}

void SimulationArea::OnStart() {
  auto* remote = Data::Remote::RemoteVariables::Instance();
  auto* player = Data::Local::PlayerData::Instance();
  const float increase = remote ? remote->m_Parameters.m_SimulationHealthIncrease : 10.0f;
  // Added in place, so each run of OnStart raises it again. With an increase of 10 and 2 loops, 30
  // becomes 50; without player data nothing is added.
  m_PerHealth += increase * static_cast<float>(player ? player->m_Data.m_LevelLoopCount : 0);
  Engine::SceneObject* container = m_PlatformContainer.Get();
  // Also protects count - 1 below, which would wrap round to a huge unsigned number for zero
  // children.
  if (!container || container->Children().empty()) return;
  const size_t count = container->Children().size();
  m_Platforms.clear();
  for (const auto& child : container->Children()) m_Platforms.emplace_back(child.get());
  m_TotalDistance = m_DistanceBetweenPlatforms * static_cast<float>(count - 1);
  // Five platforms 4 apart have 4 gaps: distance 16, and health 4 x 50 = 200 if customized, else
  // 16. The loop increase therefore counts only with m_CustomizeHealth.
  m_TotalHealth = m_CustomizeHealth ? m_PerHealth * static_cast<float>(count - 1) : m_TotalDistance;
}

}  // namespace Orvane::RunnerGenerator
