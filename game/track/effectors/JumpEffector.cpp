/*
 * Turns a touch into a jump: after the base class has handled the interaction, the runner's jump
 * system gets this zone's height and duration. A collider without a runner is ignored.
 */
#include "game/track/effectors/JumpEffector.h"

#include "engine/assets/Schema.h"
#include "game/runner/JumpSystem.h"
#include "game/runner/Runner.h"

namespace Orvane::RunnerGenerator {

void JumpEffector::Describe(Engine::Schema<JumpEffector>& s) {
  s.Inherit<BaseEffector>();
  s.Field("m_JumpHeight", &JumpEffector::m_JumpHeight);
}

void JumpEffector::OnInteraction(Engine::Collider& collider) {
  BaseEffector::OnInteraction(collider);
  if (Runner* runner = FindRunner(collider))
    if (JumpSystem* jump = runner->m_JumpSystem.Get()) jump->Jump(m_JumpHeight, m_EffectDuration, {});
}

}  // namespace Orvane::RunnerGenerator
