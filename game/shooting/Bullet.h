#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class Rigidbody;
class ParticleBurst;
}  // namespace Orvane::Engine
namespace Orvane::RunnerGenerator {
class Skill;
}
namespace Orvane::Game {
class IDamageable;
}

// A pooled physics object fired by a weapon. It flies by its rigid body, turns to face where it
// flies, and on touching something damages what it hit and switches itself off, hands the hit
// to the skills it carries, or just switches itself off.
//
// Effects: impactParticle and muzzleParticle name templates holding a ParticleBurst. Each is
// made once per level (the first bullet that needs it makes it, beside the bullet) and shared
// by every bullet, which throws a burst of it where it is needed, so a hit allocates nothing.
class Bullet : public Orvane::Engine::Component {
 public:
  // Thrown at impacts, turned so that its up faces away from what was hit.
  Orvane::Engine::TemplateRef impactParticle;
  // Thrown at the bullet's first start only (a pooled bullet shows it on its first shot).
  Orvane::Engine::TemplateRef muzzleParticle;
  // Objects on these layers are targets; solid contacts outside them end the bullet.
  Orvane::Engine::LayerMask m_ImpactLayers;
  // The damage this bullet carries, set by the weapon at each shot.
  float m_Value = 0.0f;
  // Fetched whenever the bullet is enabled.
  Orvane::Engine::Ref<Orvane::Engine::Rigidbody> m_Rb;
  // The skill copies riding on this flight, in the order they were added.
  std::vector<Orvane::Engine::Ref<Orvane::RunnerGenerator::Skill>> m_Skills;
  // Seconds a flight may last before the bullet switches itself off (0: no limit); ends bullets
  // that miss the range wall (fired upwards in a jump, left behind on a sharp turn).
  float m_MaxLifetime = 0.0f;

  static void Describe(Orvane::Engine::Schema<Bullet>& s);

  // Makes the shared effects (at load, for pooled bullets).
  void OnCreate() override;
  // Each hand-out: the body fetched, at rest, gravity off; no skills yet.
  void OnEnable() override;
  void OnStart() override;
  // Faces the velocity (unless nearly at rest) and ends a flight past m_MaxLifetime.
  void OnFixedStep() override;
  void OnCollisionEnter(const Orvane::Engine::Collision& collision) override;
  void OnTriggerEnter(Orvane::Engine::Collider& other) override;

  // Switches the bullet off; its pool hands it out again in its turn.
  void Deactive();
  // A copy of `skill` rides on this bullet from now on (a child of it, bound by Assembly). A
  // pooled bullet keeps the copies it made and re-arms one made from the same skill.
  void AddSkillToBullet(Orvane::RunnerGenerator::Skill* skill);
  // Makes a spare copy of `skill` now (once per skill) for a flight to come, and room for it
  // among the riding skills: called at load, a pooled bullet then carries it without
  // allocating in play.
  void PrepareSkillCopy(Orvane::RunnerGenerator::Skill* skill);
  // Velocity to zero, then a push of direction x 2000 over the next step (the ricochet).
  void ChangeBulletDirection(const Orvane::Engine::Vector3& direction);
  // Gravity on; after `delay` seconds gravity off again and the bullet switched off.
  void FallAndDeactive(float delay);
  // Gravity on and a push back and up: forward x [1800, 2500) and up x [300, 500), whole numbers.
  void BounceBack();

  // Flights started since the bullet was made; a delayed call of one flight leaves the next alone.
  uint32_t Flight() const { return m_Flight; }

 private:
  void ImpactEffect(const Orvane::Engine::Vector3& normal);
  // A new spare copy of `skill` (null when its type cannot be copied).
  Orvane::RunnerGenerator::Skill* MakeSkillCopy(Orvane::RunnerGenerator::Skill* skill);
  void HitTarget(Orvane::Game::IDamageable& target);
  Orvane::Engine::ParticleBurst* Effect(const Orvane::Engine::TemplateRef& ref,
                                        Orvane::Engine::Ref<Orvane::Engine::ParticleBurst>& cache);

  Orvane::Engine::Ref<Orvane::Engine::ParticleBurst> m_ImpactBurst;
  Orvane::Engine::Ref<Orvane::Engine::ParticleBurst> m_MuzzleBurst;
  // Every copy this bullet made, riding or spare.
  std::vector<Orvane::Engine::Ref<Orvane::RunnerGenerator::Skill>> m_SkillCopies;
  double m_FlightStart = 0.0;
  uint32_t m_Flight = 0;
  int m_RangeWallLayer = -1;
};
