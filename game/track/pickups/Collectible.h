#pragma once

#include "engine/assets/Schema.h"
#include "game/track/Interactable.h"

namespace Orvane::RunnerGenerator {

// Base of the plain pick-ups: picked up when the squad runs into it, and it swallows the
// bullets that hit it.
class Collectible : public Interactable {
 public:
  // The interactable's damage, then the bullet goes (its object switched off, which hands it
  // back to its pool).
  void Damage(Bullet* bullet, const Engine::Vector3& hitPoint) override;
  static void Describe(Engine::Schema<Collectible>& s) { s.Inherit<Interactable>(); }
};

}  // namespace Orvane::RunnerGenerator
