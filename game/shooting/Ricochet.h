#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Ref.h"
#include "game/shooting/Skill.h"

namespace Orvane::Engine {
class Collider;
}
namespace Orvane::Game {
class IDamageable;
}

namespace Orvane::RunnerGenerator {

// The bullet bounces from what it hits to the nearest other track object within m_Range of
// it (on m_InteractableLayers, neither touched nor broken), m_BounceCount times; the hit after
// the last bounce, or one with nothing left in range, ends the bullet. Every hit damages: a
// bullet with bounce count N makes N + 1 hits, each within m_Range of the one before. Only the
// object it last hit is remembered, so it may come back to an earlier one (two crates side by
// side take turns), but never hits the same object twice in a row.
class Ricochet : public Skill {
 public:
  int32_t m_BounceCount = 2;
  // Radius searched around the hit for the next target.
  int32_t m_Range = 10;
  // The object this flight hit last (one entry at most once it has hit).
  std::vector<Engine::Ref<Engine::Component>> m_InteractedList;
  int32_t m_BouncedCount = 0;

  Ricochet() { m_SkillType = SkillType::Ricochet; }
  // Room for a flight's hits and the search's answers, made once per copy.
  void OnCreate() override;
  // Any track object but the one hit last: redirect towards the next target and damage, or
  // damage and end the bullet.
  void Apply(Engine::Component* target) override;
  // The settings, and the counters and the list emptied.
  void CopySettingsFrom(const Skill& source) override;
  // The object to bounce to from `current`, or null.
  Game::IDamageable* FindNextTarget(Game::IDamageable& current);

  static void Describe(Engine::Schema<Ricochet>& s);

 private:
  bool HasHit(Game::IDamageable& object) const;
  std::vector<Engine::Collider*> m_Found;
};

}  // namespace Orvane::RunnerGenerator
