#pragma once

#include "engine/core/Math.h"

namespace Orvane::Engine {
class Component;
}

class Bullet;

namespace Orvane::Game {

// Everything a bullet can damage: the track objects and the range wall. A bullet looks it up on
// the object it touched or that object's parents.
class IDamageable {
 public:
  virtual ~IDamageable() = default;
  // The component that stands for the target; skills riding on bullets are handed it.
  virtual Engine::Component* Object() = 0;
  // A hit by `bullet` (its m_Value is the damage) at `hitPoint`, the bullet's own position.
  virtual void Damage(Bullet* bullet, const Engine::Vector3& hitPoint) = 0;
  // Whether the skills a bullet carries act on this target (the track objects); the others (the
  // range wall) take the plain hit.
  virtual bool TakesSkills() const { return false; }
  // Whether a skill may still lead a bullet here: nothing has interacted with it or broken it.
  virtual bool IsIntact() const { return true; }
};

}  // namespace Orvane::Game
