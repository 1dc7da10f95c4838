/*
 * Fills the references of a timed system through Runner::ShareParts, as BaseModifier and
 * BaseMovementSystem do.
 */
#include "game/runner/BaseRunnerSystem.h"

#include "engine/spline/SplineFollower.h"
#include "game/runner/Runner.h"

namespace Orvane::RunnerGenerator {

void BaseRunnerSystem::Setup() {
  Runner::ShareParts(*this, m_Runner, m_SplineController, m_MovementContainer, m_RotationContainer);
}

}  // namespace Orvane::RunnerGenerator
