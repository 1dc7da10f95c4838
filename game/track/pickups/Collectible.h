#pragma once

#include "engine/assets/Schema.h"
#include "game/track/Interactable.h"
#include "game/track/TrackHint.h"

namespace Orvane::RunnerGenerator {

// Base of the plain pick-ups: picked up when the squad runs into it, and it swallows the
// bullets that hit it. Its hint: a pick-up (the kinds say of what).
class Collectible : public Interactable, public ITrackHint {
 public:
  void Hint(TrackHint& out) const override;
  // The interactable's damage, then the bullet goes (its object switched off, which hands it
  // back to its pool).
  void Damage(Bullet* bullet, const Engine::Vector3& hitPoint) override;
  static void Describe(Engine::Schema<Collectible>& s) { s.Inherit<Interactable>(); }
};

}  // namespace Orvane::RunnerGenerator
