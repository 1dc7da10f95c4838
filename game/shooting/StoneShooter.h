#pragma once

#include "engine/assets/Schema.h"
#include "game/shooting/BaseShooter.h"

namespace Orvane::Game {

// A weapon that throws stones; it behaves as every BaseShooter.
class StoneShooter : public BaseShooter {
 public:
  static void Describe(Engine::Schema<StoneShooter>& s) { s.Inherit<BaseShooter>(); }
};

}  // namespace Orvane::Game
