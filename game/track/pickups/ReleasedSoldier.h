#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Orvane::Engine {
class Collider;
class ConstantForce;
class Rigidbody;
}  // namespace Orvane::Engine
class Bullet;

namespace Orvane::RunnerGenerator {

// A soldier a card has released, sliding ahead along the track: the first track object it runs
// into that takes hits (an obstacle, an enemy, a gate, a minion, but no pick-up) takes one hit
// of the squad's damage from it, and the soldier is thrown back and up and put away; one that
// meets nothing is put away after m_Lifetime seconds. The hit is carried by the soldier's
// own, switched-off Bullet (m_Hit), as a shot's would be. A pooled copy is re-armed by
// Release().
class ReleasedSoldier : public Engine::Component {
 public:
  // Seconds a soldier slides before it is put away when it hits nothing.
  float m_Lifetime = 2.5f;
  // Seconds it tumbles after its knock before it goes.
  float m_KnockSeconds = 0.8f;
  // What carries its hit to the target (on the soldier, switched off with the figure's other
  // behaviour when it is released: it has no hooks of its own).
  Engine::Ref<Bullet> m_Hit;

  static void Describe(Engine::Schema<ReleasedSoldier>& s);
  // Slides: `force` (a constant force, world axes) after `pushAfter` seconds; a knock hits with
  // `damage`.
  void Release(const Engine::Vector3& force, float pushAfter, float damage);
  void OnTriggerEnter(Engine::Collider& other) override;

  bool IsSliding() const { return m_Sliding; }
  bool HasKnocked() const { return m_Knocked; }

 private:
  Engine::Routine IE_Slide(Engine::Vector3 force, float pushAfter);
  Engine::Routine IE_PutAway(float after);

  bool m_Sliding = false;
  bool m_Knocked = false;
};

}  // namespace Orvane::RunnerGenerator
