/*
 * Turns a touch into a flight: the base class handles the interaction first, then the fly system
 * of the runner found through the collider is started. Without either of them, nothing flies.
 */
#include "game/track/effectors/FlyEffector.h"

#include "engine/assets/Schema.h"
#include "game/runner/FlySystem.h"
#include "game/runner/Runner.h"

namespace Orvane::RunnerGenerator {

void FlyEffector::Describe(Engine::Schema<FlyEffector>& s) {
  s.Inherit<BaseEffector>();
  s.Field("m_JumpHeight", &FlyEffector::m_JumpHeight);
  s.Field("m_Recover", &FlyEffector::m_Recover);
}

void FlyEffector::OnInteraction(Engine::Collider& collider) {
  BaseEffector::OnInteraction(collider);
  if (Runner* runner = FindRunner(collider))
    if (FlySystem* fly = runner->m_FlySystem.Get()) fly->Fly(m_JumpHeight, m_EffectDuration, m_Recover, {});
}

}  // namespace Orvane::RunnerGenerator
