#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "game/shooting/IDamageable.h"

namespace Orvane::Game {

// The wall that ends every bullet at the weapon's range: a trigger on the "RangeWall" layer
// that the shooter controller keeps at the range in front of the squad.
class RangeWall : public Engine::Component, public IDamageable {
 public:
  Engine::Component* Object() override { return this; }
  // Switches the bullet off.
  void Damage(Bullet* bullet, const Engine::Vector3& hitPoint) override;

  static void Describe(Engine::Schema<RangeWall>&) {}
};

}  // namespace Orvane::Game
