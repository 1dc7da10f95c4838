#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ending/GeneratorPreset.h"

namespace Orvane::RunnerGenerator::Ending {

// The ending run of a level, as the level file lays it out: the obstacles (children of
// ObstacleHolder, in track order) and the numbered grounds (children of PlatformHolder). When
// the level starts it reinforces the last obstacles — the last three to 1000 and the three before
// them to 500 health, times one more than the completed loops over the levels —, makes every one
// of them tougher by the remote m_EndingHealthPerLevel for each level played before this one, and
// colours and numbers the grounds from its preset.
class RunnerEndingGenerator : public Engine::Component {
 public:
  // How many obstacles from the end are reinforced, and which of them most.
  static constexpr int32_t STRONG_COUNT = 3;
  static constexpr int32_t REINFORCED_COUNT = 6;
  static constexpr float STRONG_HEALTH = 1000.0f;
  static constexpr float REINFORCED_HEALTH = 500.0f;

  Ending::GeneratorPreset* GeneratorPreset = nullptr;
  Engine::Ref<Engine::SceneObject> ObstacleHolder;
  Engine::Ref<Engine::SceneObject> PlatformHolder;
  // The generator's world position when it started.
  Engine::Vector3 startPos{0.0f};
  // The holders' children when it started.
  std::vector<Engine::Ref<Engine::SceneObject>> m_Objects;
  std::vector<Engine::Ref<Engine::SceneObject>> m_Platforms;

  // The health the obstacle `fromLast` places before the last one (0 for the last) gets after
  // `loops` completed loops; 0 for one that keeps its own.
  static float ReinforcedHealth(int32_t fromLast, int32_t loops);
  // What the ending's healths are multiplied by at level index `levelIndex`: 1 + perLevel x index.
  static float LevelToughness(int32_t levelIndex, float perLevel);

  void OnStart() override;
  // A copy of the preset's best-distance marker under the generator at (xPos, 0, highScore).
  Engine::SceneObject* CreateHighScoreObject(float xPos, float highScore);
  // A marker where `playerObject` stands, when it is past the generator's start and further
  // from it than `highScore`.
  void SetHighscoreObject(Engine::SceneObject* playerObject, float highScore);

  static void Describe(Engine::Schema<RunnerEndingGenerator>& s);

 private:
  void ReinforceObstacles();
  void ColorGrounds();
};

}  // namespace Orvane::RunnerGenerator::Ending
