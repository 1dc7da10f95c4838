/*
 * Gives the effect zones what they share: a loadable effect duration, and the lookup from a
 * touching collider to the runner it belongs to.
 */
#include "game/track/effectors/BaseEffector.h"

#include "engine/assets/Schema.h"
#include "engine/physics/Collider.h"
#include "game/runner/Runner.h"

namespace Orvane::RunnerGenerator {

void BaseEffector::Describe(Engine::Schema<BaseEffector>& s) {
  s.Inherit<Interactable>();
  s.Field("m_EffectDuration", &BaseEffector::m_EffectDuration);
}

Runner* BaseEffector::FindRunner(Engine::Collider& collider) {
  return collider.GetSceneObject().FindInParents<Runner>(true);
}

}  // namespace Orvane::RunnerGenerator
