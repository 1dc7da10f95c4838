/*
 * Registers the generation settings under the names used in level data and looks up the object
 * groups of the finished track. The lookup depends on the level container reference alone; the
 * sizes, curve limits and spots are stored without being used in any calculation here.
 */
#include "game/runner/RunnerGenerator.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/Spline.h"
#include "game/runner/RunnerDifficultyData.h"
#include "game/runner/RunnerEnvironmentData.h"
#include "game/runner/RunnerObjectGroup.h"

namespace Orvane::RunnerGenerator {

// m_SpawnedEnvironments has no entry, so it is not among the described fields and starts out
// empty.
void RunnerGenerator::Describe(Engine::Schema<RunnerGenerator>& s) {
  s.Field("m_PlatformSize", &RunnerGenerator::m_PlatformSize);
  s.Field("m_ControlPointDistance", &RunnerGenerator::m_ControlPointDistance);
  s.Field("m_LevelLength", &RunnerGenerator::m_LevelLength);
  s.Field("m_SideBarsActive", &RunnerGenerator::m_SideBarsActive);
  s.Field("m_CurveMinLimits", &RunnerGenerator::m_CurveMinLimits);
  s.Field("m_CurveMaxLimits", &RunnerGenerator::m_CurveMaxLimits);
  s.Field("m_CurveStartCP", &RunnerGenerator::m_CurveStartCP);
  s.Field("m_CurveEndCP", &RunnerGenerator::m_CurveEndCP);
  s.Field("m_LevelDifficulty", &RunnerGenerator::m_LevelDifficulty);
  s.Field("m_TotalObjectSpot", &RunnerGenerator::m_TotalObjectSpot);
  s.Field("m_ObjectSpawnStartSpot", &RunnerGenerator::m_ObjectSpawnStartSpot);
  s.Field("m_ObjectSpawnEndSpot", &RunnerGenerator::m_ObjectSpawnEndSpot);
  s.Field("m_ObjectOffsetY", &RunnerGenerator::m_ObjectOffsetY);
  s.Field("m_EnvironmentData", &RunnerGenerator::m_EnvironmentData);
  s.Field("m_TotalEnvironmentSpot", &RunnerGenerator::m_TotalEnvironmentSpot);
  s.Field("m_Path", &RunnerGenerator::m_Path);
  s.Field("m_LevelContainer", &RunnerGenerator::m_LevelContainer);
  s.Field("m_EnvironmentContainer", &RunnerGenerator::m_EnvironmentContainer);
}

std::vector<RunnerObjectGroup*> RunnerGenerator::SpawnedGroups() const {
  std::vector<RunnerObjectGroup*> groups;
  // Searches the hierarchy again on each call, inactive objects included, so the result follows
  // groups added or removed since. Without a container the list is empty. The pointers are
  // borrowed from the scene and do not keep a group alive.
  if (Engine::SceneObject* container = m_LevelContainer.Get()) container->FindAllInChildren(groups, true);
  return groups;
}

}  // namespace Orvane::RunnerGenerator
