#pragma once

#include "engine/assets/Schema.h"
#include "game/shooting/BaseShooter.h"

namespace Orvane::Game {

// A weapon of the squad's evolution stages; it behaves as every BaseShooter.
class CustomShooter : public BaseShooter {
 public:
  static void Describe(Engine::Schema<CustomShooter>& s) { s.Inherit<BaseShooter>(); }
};

}  // namespace Orvane::Game
