#pragma once

#include "engine/assets/Schema.h"
#include "game/track/obstacles/Obstacle.h"

namespace Orvane::RunnerGenerator {

// A plain obstacle; its templates move it with a movement module.
class ObstacleSpeeder : public Obstacle {
 public:
  static void Describe(Engine::Schema<ObstacleSpeeder>& s) { s.Inherit<Obstacle>(); }
};

}  // namespace Orvane::RunnerGenerator
