#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Ref.h"
#include "game/track/Interactable.h"

namespace Orvane::RunnerGenerator {

class Obstacle;

// Base of the gates the squad runs through. A gate is passed at most once by each runner
// object; passing it closes its alternatives (m_RelatedGates) to that runner object, without
// their feedback or action. A gate may stand behind a lock obstacle: the lock takes
// m_LockObstacleHitCount hits (and shows that many plates) and keeps the gate's own colliders
// (m_Colliders) off until it breaks.
class Gate : public Interactable {
 public:
  bool m_UseLockObstacle = false;
  Engine::Ref<Obstacle> m_LockObstacle;
  int32_t m_LockObstacleHitCount = 0;
  // The alternatives that close when this one is passed (the other gates of its group).
  std::vector<Engine::Ref<Gate>> m_RelatedGates;
  // Runner objects that have passed this gate or one of its alternatives.
  std::vector<Engine::Ref<Engine::SceneObject>> m_InteractedObjects;

  Gate() { m_SingleInteraction = true; }

  // Shows or hides the lock, and hands it the hit count (its damageable module's hit count,
  // its health recalculated).
  void SetupLock();

  // The interactable's test, and the runner object has not passed this gate or an alternative.
  bool IsValidInteraction(Engine::Collider& collider) override;
  // The interactable's interaction; then this gate and every alternative refuse the runner
  // object from now on, and the alternatives count as interacted.
  void OnInteraction(Engine::Collider& collider) override;

  // Makes room for the runner objects and the runtime's record of passes, so that passing a
  // gate allocates nothing.
  void OnCreate() override;
  void OnStart() override { SetupLock(); }

  // The gate the squad passed last in the current runtime, or null (none yet, or it is gone
  // with its level).
  static Gate* LastPassed();

  static void Describe(Engine::Schema<Gate>& s);
};

}  // namespace Orvane::RunnerGenerator
