#pragma once

#include "engine/assets/Schema.h"
#include "game/track/obstacles/Obstacle.h"

namespace Orvane::RunnerGenerator {

// A block that gets tougher each time the player has gone through the whole level list: when it
// starts, its damageable module's m_MaxHealth grows by the remote m_ObstacleHealthIncrease per
// completed loop, and its health is set from that.
class ObstacleHexagon : public Obstacle {
 public:
  void OnStart() override;
  static void Describe(Engine::Schema<ObstacleHexagon>& s) { s.Inherit<Obstacle>(); }
};

}  // namespace Orvane::RunnerGenerator
