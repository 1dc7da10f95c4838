/*
 * Lets a runner object through a gate once. The interaction test looks the object up in
 * m_InteractedObjects, and an accepted interaction adds it there and to the lists of the related
 * gates, whose own tests then refuse it. Closing runs one way: a gate that should close this one
 * in return must list it too. The last gate passed is kept in the runtime's state.
 */
#include "game/track/gates/Gate.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/track/ModuleDamageable.h"
#include "game/track/obstacles/Obstacle.h"

namespace Orvane::RunnerGenerator {

namespace {
// The runtime's record of the last gate passed (the trace and the bot read it).
struct GatePasses {
  Engine::Ref<Gate> m_Last;
};

// Compares addresses, so an entry whose reference resolves to null matches no object.
bool Holds(const std::vector<Engine::Ref<Engine::SceneObject>>& list, const Engine::SceneObject& object) {
  return std::any_of(list.begin(), list.end(), [&](const auto& ref) { return ref.Get() == &object; });
}
}  // namespace

void Gate::Describe(Engine::Schema<Gate>& s) {
  s.Inherit<Interactable>();
  s.Field("m_UseLockObstacle", &Gate::m_UseLockObstacle);
  s.Field("m_LockObstacle", &Gate::m_LockObstacle);
  s.Field("m_LockObstacleHitCount", &Gate::m_LockObstacleHitCount).Min(0);
  s.Field("m_RelatedGates", &Gate::m_RelatedGates);
}

void Gate::SetupLock() {
  Obstacle* lock = m_LockObstacle.Get();
  if (!lock) return;
  lock->GetSceneObject().SetActive(m_UseLockObstacle);
  if (auto* module = lock->GetSceneObject().FindInChildren<Game::ModuleDamageable>(true)) {
    // Set before CalculateHealth so that the health follows the new hit count; a lock that is
    // switched off is prepared just the same.
    module->m_MaxHitCount = static_cast<float>(m_LockObstacleHitCount);
    module->CalculateHealth();
  }
}

void Gate::OnCreate() {
  // A squad is one runner object; room for a few more (clones) costs nothing.
  m_InteractedObjects.reserve(4);
  Engine::Runtime::CurrentState<GatePasses>();
}

bool Gate::IsValidInteraction(Engine::Collider& collider) {
  return Interactable::IsValidInteraction(collider) && !Holds(m_InteractedObjects, collider.GetSceneObject());
}

void Gate::OnInteraction(Engine::Collider& collider) {
  Interactable::OnInteraction(collider);
  Engine::SceneObject& runner = collider.GetSceneObject();
  m_InteractedObjects.emplace_back(&runner);
  for (const Engine::Ref<Gate>& ref : m_RelatedGates) {
    Gate* related = ref.Get();
    // A gate found in its own list is skipped: its entry was made just above.
    if (!related || related == this) continue;
    related->m_State = State::Interacted;
    // An object the alternative already holds is not entered twice.
    if (!Holds(related->m_InteractedObjects, runner)) related->m_InteractedObjects.emplace_back(&runner);
  }
  Engine::Runtime::CurrentState<GatePasses>().m_Last = this;
}

Gate* Gate::LastPassed() { return Engine::Runtime::CurrentState<GatePasses>().m_Last.Get(); }

}  // namespace Orvane::RunnerGenerator
