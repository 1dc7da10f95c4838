/*
 * Holds what blocking objects share: the hint they report and their answer to a touch. Both start
 * from the object's own state, and the touch looks up the current runner on each call, so no
 * runner pointer is kept between levels.
 */
#include "game/track/obstacles/Obstacle.h"

#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/runner/Runner.h"
#include "game/track/ModuleDamageable.h"

namespace Orvane::RunnerGenerator {

Runner* Obstacle::CurrentRunner() {
  Managers::LevelManager* level = Managers::LevelManager::Instance();
  return level ? level->GetRunner() : nullptr;
}

void Obstacle::Hint(TrackHint& out) const {
  out = TrackHint{};
  out.m_Roles = TrackHint::Blocker;
  out.m_HalfWidth = ColliderHalfWidth(0.6f);
  const Game::ModuleDamageable* module = m_ModuleDamageable.Get();
  if (!module) return;
  // Infinite health, or a module not in use, leaves the obstacle a blocker only.
  if (!module->m_UseModule || module->m_HealhType == Game::ModuleDamageable::HealthType::Infinity) return;
  out.m_Roles |= TrackHint::Target;
  out.m_Health = module->m_Health;
  // A hit's cost is reported just for HitCount modules; for others the field keeps its TrackHint
  // default.
  if (module->m_HealhType == Game::ModuleDamageable::HealthType::HitCount)
    out.m_HealthPerHit = module->m_HealthDecreaseValue;
}

void Obstacle::OnInteraction(Engine::Collider& collider) {
  Interactable::OnInteraction(collider);
  Runner* runner = CurrentRunner();
  if (!runner) return;
  if (runner->m_State == Runner::State::Finish) {
    if (Managers::GameManager* gm = Managers::GameManager::Instance()) gm->CompleteLevel();
  } else {
    runner->JumpBack();
  }
}

}  // namespace Orvane::RunnerGenerator
