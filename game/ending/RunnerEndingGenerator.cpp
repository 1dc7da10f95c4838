/*
 * Sets up the ending run once at start and can place best-distance markers. OnStart lists the
 * holders' children, then ReinforceObstacles writes healths through the first list and
 * ColorGrounds paints and numbers the second. The two static functions hold the health arithmetic
 * and touch no object. SetHighscoreObject measures from startPos, so it needs OnStart to have run.
 */
#include "game/ending/RunnerEndingGenerator.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteVariables.h"
#include "game/ending/EndingGroundController.h"
#include "game/flow/GameManager.h"
#include "game/track/ModuleDamageable.h"
#include "game/track/obstacles/Obstacle.h"

namespace Orvane::RunnerGenerator::Ending {

namespace {
// A touched ground settles on its own colour lit up this much towards white.
constexpr float LIT_TOWARDS_WHITE = 0.45f;
}  // namespace

void RunnerEndingGenerator::Describe(Engine::Schema<RunnerEndingGenerator>& s) {
  s.Field("GeneratorPreset", &RunnerEndingGenerator::GeneratorPreset);
  s.Field("ObstacleHolder", &RunnerEndingGenerator::ObstacleHolder);
  s.Field("PlatformHolder", &RunnerEndingGenerator::PlatformHolder);
}

// Negative loops count as none. With 1 loop the factor is 2: places 0 to 2 from the end get 2000,
// places 3 to 5 get 1000, and place 6 gets 0.
float RunnerEndingGenerator::ReinforcedHealth(int32_t fromLast, int32_t loops) {
  if (fromLast < 0 || fromLast >= REINFORCED_COUNT) return 0.0f;
  const float times = static_cast<float>(std::max(loops, 0)) + 1.0f;
  return times * (fromLast < STRONG_COUNT ? STRONG_HEALTH : REINFORCED_HEALTH);
}

// Both inputs are held at 0 or above, so a bad remote value or index cannot make obstacles weaker
// than 1x. Index 4 at 0.1 per level gives 1.4.
float RunnerEndingGenerator::LevelToughness(int32_t levelIndex, float perLevel) {
  return 1.0f + std::max(perLevel, 0.0f) * static_cast<float>(std::max(levelIndex, 0));
}

void RunnerEndingGenerator::OnStart() {
  startPos = GetTransform().Position();
  // Emptied first, so that another start does not list the same children twice and shift the count
  // from the end.
  m_Objects.clear();
  m_Platforms.clear();
  if (Engine::SceneObject* holder = ObstacleHolder.Get())
    for (const auto& child : holder->Children()) m_Objects.emplace_back(child.get());
  if (Engine::SceneObject* holder = PlatformHolder.Get())
    for (const auto& child : holder->Children()) m_Platforms.emplace_back(child.get());
  ReinforceObstacles();
  ColorGrounds();
}

void RunnerEndingGenerator::ReinforceObstacles() {
  const auto* player = Data::Local::PlayerData::Instance();
  // Without player data the loops count as 0, and without remote variables the toughness is 1, so
  // the ending still works with its basic healths.
  const int32_t loops = player ? player->m_Data.m_LevelLoopCount : 0;
  const auto* remote = Data::Remote::RemoteVariables::Instance();
  const float toughness = LevelToughness(Managers::GameManager::CurrentLevelIndex(),
                                         remote ? remote->m_Parameters.m_EndingHealthPerLevel : 0.0f);
  // Counted from the last child back; children without an obstacle count too.
  int32_t fromLast = 0;
  for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it, ++fromLast) {
    Engine::SceneObject* child = it->Get();
    const Obstacle* obstacle = child ? child->Get<Obstacle>() : nullptr;
    Game::ModuleDamageable* module = obstacle ? obstacle->m_ModuleDamageable.Get() : nullptr;
    if (!module) continue;
    const float reinforced = ReinforcedHealth(fromLast, loops);
    if (reinforced <= 0.0f && toughness == 1.0f) continue;
    // A reinforced health replaces the module's own, and toughness multiplies either one. At
    // toughness 1.4 the last obstacle after 1 loop gets 2000 x 1.4 = 2800, and an unreinforced one
    // of 200 gets 280. The result overwrites m_MaxHealth, so a second pass would multiply the
    // unreinforced ones again.
    const float health = (reinforced > 0.0f ? reinforced : module->m_MaxHealth) * toughness;
    module->m_MaxHealth = health;
    module->m_Health = health;
    module->CalculateHealth();
  }
}

void RunnerEndingGenerator::ColorGrounds() {
  if (!GeneratorPreset) return;
  const int32_t count = static_cast<int32_t>(m_Platforms.size());
  for (int32_t i = 0; i < count; ++i) {
    Engine::SceneObject* child = m_Platforms[static_cast<size_t>(i)].Get();
    auto* ground = child ? child->Get<EndingGroundController>() : nullptr;
    if (!ground) continue;
    const Engine::Color color = GeneratorPreset->GroundColor(i, count);
    // The list index starts at 0 but the number handed over starts at 1.
    ground->ChangeColor(color, static_cast<float>(i + 1));
    const Engine::Color lit = Engine::Color::Lerp(color, Engine::Color::White(), LIT_TOWARDS_WHITE);
    // Runs from white at 0 to the lit colour at 1, with a single alpha key keeping it opaque. A
    // colour channel of 0.2 ends at 0.2 + 0.8 x 0.45 = 0.56.
    ground->SelectionColorGradient.SetKeys({{Engine::Color::White(), 0.0f}, {lit, 1.0f}}, {{1.0f, 0.0f}});
  }
}

Engine::SceneObject* RunnerEndingGenerator::CreateHighScoreObject(float xPos, float highScore) {
  if (!GeneratorPreset || !GeneratorPreset->HighScoreObject) return nullptr;
  Engine::SceneObject* marker = Engine::Instantiate(GeneratorPreset->HighScoreObject, &GetTransform());
  if (marker) marker->GetTransform().SetLocalPosition({xPos, 0.0f, highScore});
  return marker;
}

void RunnerEndingGenerator::SetHighscoreObject(Engine::SceneObject* playerObject, float highScore) {
  if (!playerObject) return;
  const Engine::Vector3 at = playerObject->GetTransform().Position();
  // The length below has no sign, so without this test a player behind the start would count as
  // having gone far.
  if (at.z <= startPos.z) return;
  const float distance = glm::length(at - startPos);
  if (distance > highScore) CreateHighScoreObject(at.x, distance);
}

}  // namespace Orvane::RunnerGenerator::Ending
