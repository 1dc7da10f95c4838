/*
 * Sets up a gate's lock obstacle from the gate's own settings, passing the hit count on to the
 * lock's damageable module.
 */
#include "game/track/Gate.h"

#include "engine/core/SceneObject.h"
#include "game/track/ModuleDamageable.h"
#include "game/track/Obstacle.h"

namespace Orvane::RunnerGenerator {

void Gate::Describe(Engine::Schema<Gate>& s) {
  s.Inherit<Interactable>();
  s.Field("m_UseLockObstacle", &Gate::m_UseLockObstacle);
  s.Field("m_LockObstacle", &Gate::m_LockObstacle);
  s.Field("m_LockObstacleHitCount", &Gate::m_LockObstacleHitCount).Min(0);
}

void Gate::SetupLock() {
  Obstacle* lock = m_LockObstacle.Get();
  if (!lock) return;
  lock->GetSceneObject().SetActive(m_UseLockObstacle);
  if (auto* module = lock->GetSceneObject().FindInChildren<Game::ModuleDamageable>(true)) {
    // Must come before CalculateHealth, which derives the health and the loss per hit from this
    // count; a hidden lock gets it too.
    module->m_MaxHitCount = static_cast<float>(m_LockObstacleHitCount);
    module->CalculateHealth();
  }
}

}  // namespace Orvane::RunnerGenerator
