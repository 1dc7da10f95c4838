#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class Spline;
}

namespace Orvane::RunnerGenerator {

class RunnerDifficultyData;
class RunnerEnvironmentData;
class RunnerObjectGroup;

// The settings a level's track was generated from. The generation is an authoring step; at run
// time the finished scene is read and these values are only kept with it.
class RunnerGenerator : public Engine::Component {
 public:
  Engine::Vector2 m_PlatformSize{8.0f, 1.0f};
  int32_t m_ControlPointDistance = 20;
  int32_t m_LevelLength = 10;
  bool m_SideBarsActive = true;
  Engine::Vector2 m_CurveMinLimits{0.0f};
  Engine::Vector2 m_CurveMaxLimits{0.0f};
  int32_t m_CurveStartCP = 0;
  int32_t m_CurveEndCP = 0;
  RunnerDifficultyData* m_LevelDifficulty = nullptr;
  int32_t m_TotalObjectSpot = 0;
  int32_t m_ObjectSpawnStartSpot = 0;
  int32_t m_ObjectSpawnEndSpot = 0;
  float m_ObjectOffsetY = 0.0f;
  RunnerEnvironmentData* m_EnvironmentData = nullptr;
  int32_t m_TotalEnvironmentSpot = 0;
  Engine::Ref<Engine::Spline> m_Path;
  Engine::Ref<Engine::SceneObject> m_LevelContainer;
  Engine::Ref<Engine::SceneObject> m_EnvironmentContainer;
  std::vector<Engine::Ref<Engine::SceneObject>> m_SpawnedEnvironments;

  // Every group under the level container, as a new list.
  std::vector<RunnerObjectGroup*> SpawnedGroups() const;

  static void Describe(Engine::Schema<RunnerGenerator>& s);
};

}  // namespace Orvane::RunnerGenerator
