/*
 * Passes shot events up to the controller cached by the last Setup, so a model moved under new
 * parents needs Setup again to reach its new controller.
 */
#include "game/shooting/AnimTrigger.h"

#include "engine/assets/Schema.h"
#include "game/shooting/RunnerShooterController.h"

namespace Orvane::Game {

void AnimTrigger::Describe(Engine::Schema<AnimTrigger>& s) {
  s.Method("Shoot", &AnimTrigger::Shoot);
  s.Method("Setup", &AnimTrigger::Setup);
}

void AnimTrigger::Setup() { runnerShooterController = FindInParents<RunnerShooterController>(true); }

void AnimTrigger::Shoot() {
  if (RunnerShooterController* controller = runnerShooterController.Get()) controller->Shoot();
}

}  // namespace Orvane::Game
