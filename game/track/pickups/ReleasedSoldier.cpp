/*
 * Runs a released soldier from its push to its knock or its timeout. Release() arms it and starts
 * IE_Slide(), which sets the constant force and later deactivates the object. OnTriggerEnter() can
 * end the slide early: it damages the target, throws the soldier back and hands the deactivation
 * to IE_PutAway(). m_Sliding decides whether a touch still counts.
 */
#include "game/track/pickups/ReleasedSoldier.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "game/shooting/Bullet.h"
#include "game/track/Interactable.h"
#include "game/track/pickups/Collectible.h"
#include "game/track/pickups/CollectibleSoldierCard.h"

namespace Orvane::RunnerGenerator {

namespace {
// The throw of a knocked soldier, back along its slide and up, in units a second.
constexpr float KNOCK_BACK = 6.0f;
constexpr float KNOCK_UP = 5.0f;
}  // namespace

void ReleasedSoldier::Describe(Engine::Schema<ReleasedSoldier>& s) {
  s.Field("m_Lifetime", &ReleasedSoldier::m_Lifetime).Min(0.1);
  s.Field("m_KnockSeconds", &ReleasedSoldier::m_KnockSeconds).Min(0.0);
  s.Field("m_Hit", &ReleasedSoldier::m_Hit);
}

void ReleasedSoldier::Release(const Engine::Vector3& force, float pushAfter, float damage) {
  // A routine left from an earlier release could otherwise deactivate this copy in the middle of
  // its new slide.
  StopRoutines();
  m_Sliding = true;
  m_Knocked = false;
  if (Bullet* hit = m_Hit.Get()) hit->m_Value = damage;
  StartRoutine(IE_Slide(force, pushAfter));
}

// The force is taken by value because the routine goes on after Release(), and the reference given
// to it, are gone.
Engine::Routine ReleasedSoldier::IE_Slide(Engine::Vector3 force, float pushAfter) {
  co_await Engine::Wait::Seconds(pushAfter);
  if (auto* push = Get<Engine::ConstantForce>()) push->m_Force = force;
  co_await Engine::Wait::Seconds(m_Lifetime);
  m_Sliding = false;
  GetSceneObject().SetActive(false);
}

Engine::Routine ReleasedSoldier::IE_PutAway(float after) {
  co_await Engine::Wait::Seconds(after);
  GetSceneObject().SetActive(false);
}

void ReleasedSoldier::OnTriggerEnter(Engine::Collider& other) {
  if (!m_Sliding) return;
  auto* target = other.GetSceneObject().FindInParents<Interactable>();
  // Pick-ups are the squad's to take; the soldiers slide through them.
  if (!target || !target->IsIntact() || dynamic_cast<Collectible*>(target) ||
      dynamic_cast<CollectibleSoldierCard*>(target))
    return;
  // Cleared before the damage goes out, so a further touch fails the test at the top and one
  // soldier deals one hit.
  m_Sliding = false;
  m_Knocked = true;
  target->Damage(m_Hit.Get(), GetTransform().Position());
  // Thrown back the way it came and up, tumbling down; then gone.
  StopRoutines();
  // A constant force would keep driving the soldier forward against the throw. The stopped slide
  // routine can't set it again, even when the knock came before pushAfter had passed.
  if (auto* push = Get<Engine::ConstantForce>()) push->m_Force = Engine::Vector3(0.0f);
  if (auto* body = Get<Engine::Rigidbody>()) {
    Engine::Vector3 back = body->Velocity();
    back.y = 0.0f;
    // Nearly at rest there is no direction to normalize, so the facing is used. A slide at (0, 0,
    // 12) gives back = (0, 0, -1) and a throw of (0, 5, -6).
    back = glm::length(back) > 1e-3f ? -glm::normalize(back) : -GetTransform().Forward();
    body->SetConstraints(Engine::RigidbodyConstraints::None);
    body->SetUseGravity(true);
    body->SetVelocity(back * KNOCK_BACK + Engine::Vector3(0.0f, KNOCK_UP, 0.0f));
    body->SetAngularVelocity(GetTransform().Right() * -8.0f);
  }
  if (auto* collider = Get<Engine::Collider>()) collider->SetEnabled(false);
  StartRoutine(IE_PutAway(m_KnockSeconds));
}

}  // namespace Orvane::RunnerGenerator
