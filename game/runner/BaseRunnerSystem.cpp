#include "game/runner/BaseRunnerSystem.h"

#include "engine/spline/SplineFollower.h"
#include "game/runner/Runner.h"

namespace Orvane::RunnerGenerator {

void BaseRunnerSystem::Setup() {
  Runner* runner = FindInParents<Runner>();
  m_Runner = runner;
  if (!runner) return;
  m_SplineController = runner->m_SplineController;
  m_MovementContainer = runner->m_MovementContainer;
  m_RotationContainer = runner->m_RotationContainer;
}

}  // namespace Orvane::RunnerGenerator
