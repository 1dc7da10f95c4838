#pragma once

#include <cstdint>

#include "engine/assets/Schema.h"
#include "engine/core/Ref.h"
#include "game/track/Interactable.h"

namespace Orvane::RunnerGenerator {

class Obstacle;

// Base of the gates the squad runs through. A gate may stand behind a lock obstacle: the lock
// takes m_LockObstacleHitCount hits (and shows that many plates) and keeps the gate's own
// colliders (m_Colliders) off until it breaks.
class Gate : public Interactable {
 public:
  bool m_UseLockObstacle = false;
  Engine::Ref<Obstacle> m_LockObstacle;
  int32_t m_LockObstacleHitCount = 0;

  Gate() { m_SingleInteraction = true; }

  // Shows or hides the lock, and hands it the hit count (its damageable module's hit count,
  // its health recalculated).
  void SetupLock();

  void OnStart() override { SetupLock(); }

  static void Describe(Engine::Schema<Gate>& s);
};

}  // namespace Orvane::RunnerGenerator
