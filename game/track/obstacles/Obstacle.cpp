#include "game/track/obstacles/Obstacle.h"

#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/runner/Runner.h"

namespace Orvane::RunnerGenerator {

Runner* Obstacle::CurrentRunner() {
  Managers::LevelManager* level = Managers::LevelManager::Instance();
  return level ? level->GetRunner() : nullptr;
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
