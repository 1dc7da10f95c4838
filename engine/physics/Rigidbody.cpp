/*
 * Passes a rigid body's settings, velocities and forces between game code and Bullet. Setters
 * store the value and mark the body changed, so the world picks it up at its next sync, while
 * velocity changes and impulses reach the Bullet body at once if it is in the world.
 * m_State->inWorld decides which side counts: when it is false, reads use the stored fields or the
 * transform, and velocity changes gather in those fields.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldImpl.h"

namespace Orvane::Engine {

using detail::ToBt;
using detail::ToVector;

Rigidbody::Rigidbody() : m_State(std::make_unique<detail::BodyState>(*this)) {}

Rigidbody::~Rigidbody() {
  // Runs before m_State is destroyed, so the world is told while the Bullet body and its shapes
  // still exist.
  if (m_State->world) m_State->world->Leave(*this);
}

void Rigidbody::OnEnable() {
  // OnDisable leaves the world pointer set, so a re-enabled body returns to the world it joined
  // before, even when another runtime is current.
  if (m_State->world)
    m_State->world->MarkChanged(*this);
  else if (PhysicsWorld* world = PhysicsWorld::Current())
    world->Join(*this);
}

void Rigidbody::OnDisable() {
  if (m_State->world) m_State->world->MarkChanged(*this);
}

void Rigidbody::MarkChanged(bool settings) {
  // Set even without a world, so the flag is still there when the body joins one. Forces pass
  // false, as they change no setting.
  if (settings) m_State->settingsDirty = true;
  if (m_State->world) m_State->world->MarkChanged(*this);
}

bool Rigidbody::IsInWorld() const { return m_State->inWorld; }

void Rigidbody::SetMass(float mass) {
  m_Mass = mass;
  MarkChanged(true);
}

void Rigidbody::SetDrag(float drag) {
  m_Drag = drag;
  MarkChanged(true);
}

void Rigidbody::SetAngularDrag(float drag) {
  m_AngularDrag = drag;
  MarkChanged(true);
}

void Rigidbody::SetUseGravity(bool use) {
  m_UseGravity = use;
  MarkChanged(true);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  m_IsKinematic = kinematic;
  MarkChanged(true);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  m_Constraints = constraints;
  MarkChanged(true);
}

Vector3 Rigidbody::Velocity() const {
  return m_State->inWorld ? ToVector(m_State->body->getLinearVelocity()) : m_Velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  m_Velocity = velocity;
  if (m_State->inWorld) {
    m_State->body->setLinearVelocity(ToBt(velocity));
    // Bullet does not move a sleeping body, so without this the new velocity would have no effect.
    m_State->body->activate();
  }
}

Vector3 Rigidbody::AngularVelocity() const {
  return m_State->inWorld ? ToVector(m_State->body->getAngularVelocity()) : m_AngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  m_AngularVelocity = velocity;
  if (m_State->inWorld) {
    m_State->body->setAngularVelocity(ToBt(velocity));
    m_State->body->activate();
  }
}

void Rigidbody::ApplyVelocityChange(const Vector3& linear, const Vector3& angular) {
  if (m_State->inWorld) {
    btRigidBody& body = *m_State->body;
    // The factors work per axis: a change of (3, 4, 0) with a factor of (1, 0, 1) adds (3, 0, 0).
    // They belong to the Bullet body, so outside the world the whole change is added.
    body.setLinearVelocity(body.getLinearVelocity() + ToBt(linear) * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() + ToBt(angular) * body.getAngularFactor());
    body.activate();
  } else {
    m_Velocity += linear;
    m_AngularVelocity += angular;
  }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (m_IsKinematic) return;
  // Keeps the division below finite for a zero mass. An impulse of 10 on a mass of 2 changes the
  // velocity by 5.
  const float mass = std::max(m_Mass, 1e-6f);
  switch (mode) {
    case ForceMode::Force:
      m_Force += force;
      MarkChanged(false);
      break;
    case ForceMode::Acceleration:
      // Converted with the mass of this moment: 10 on a mass of 2 adds 20, and a later SetMass
      // does not rescale it.
      m_Force += force * mass;
      MarkChanged(false);
      break;
    case ForceMode::Impulse:
      ApplyVelocityChange(force / mass, Vector3(0.0f));
      break;
    case ForceMode::VelocityChange:
      ApplyVelocityChange(force, Vector3(0.0f));
      break;
  }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (m_IsKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      m_Torque += torque;
      MarkChanged(false);
      break;
    // The inertia is the world's to know: these wait for the next sync when the body is outside it.
    case ForceMode::Acceleration:
      m_TorqueAcceleration += torque;
      MarkChanged(false);
      break;
    case ForceMode::Impulse:
      if (m_State->inWorld) {
        m_State->body->applyTorqueImpulse(ToBt(torque));
        m_State->body->activate();
      } else {
        m_TorqueImpulse += torque;
        MarkChanged(false);
      }
      break;
    case ForceMode::VelocityChange:
      ApplyVelocityChange(Vector3(0.0f), torque);
      break;
  }
}

void Rigidbody::MovePosition(const Vector3& position) {
  // Only stores a target, so Position() does not change yet and a second call replaces the first.
  // The flag is needed because a zero vector is a valid target.
  m_MovePosition = position;
  m_HasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  m_MoveRotation = glm::normalize(rotation);
  m_HasMoveRotation = true;
}

Vector3 Rigidbody::Position() const {
  if (!m_State->inWorld) return GetTransform().Position();
  return ToVector(m_State->body->getWorldTransform().getOrigin());
}

Quaternion Rigidbody::Rotation() const {
  if (!m_State->inWorld) return GetTransform().Rotation();
  return detail::ToQuaternion(m_State->body->getWorldTransform().getRotation());
}

bool Rigidbody::IsSleeping() const { return m_State->inWorld && !m_State->body->isActive(); }

void Rigidbody::WakeUp() {
  if (m_State->inWorld) m_State->body->activate(true);
}

void Rigidbody::Sleep() {
  // Bullet's setActivationState does not replace DISABLE_DEACTIVATION, so going on would zero the
  // velocities of a body that stays awake.
  if (!m_State->inWorld || m_State->body->getActivationState() == DISABLE_DEACTIVATION) return;
  m_State->body->setActivationState(ISLAND_SLEEPING);
  m_State->body->setLinearVelocity(btVector3(0, 0, 0));
  m_State->body->setAngularVelocity(btVector3(0, 0, 0));
}

void Rigidbody::OnValidate(LoadIssues& issues) {
  // The negated test also catches NaN, which a plain comparison with zero would let through.
  if (!(m_Mass > 0.0f)) issues.Error("m_Mass", "must be positive, is " + std::to_string(m_Mass));
  if (m_Drag < 0.0f) issues.Error("m_Drag", "must not be negative, is " + std::to_string(m_Drag));
  if (m_AngularDrag < 0.0f) issues.Error("m_AngularDrag", "must not be negative, is " + std::to_string(m_AngularDrag));
}

void Rigidbody::Describe(Schema<Rigidbody>& s) {
  s.Field("m_Mass", &Rigidbody::m_Mass);
  s.Field("m_Drag", &Rigidbody::m_Drag);
  s.Field("m_AngularDrag", &Rigidbody::m_AngularDrag);
  s.Field("m_UseGravity", &Rigidbody::m_UseGravity);
  s.Field("m_IsKinematic", &Rigidbody::m_IsKinematic);
  s.Field("m_Constraints", &Rigidbody::m_Constraints);
}

}  // namespace Orvane::Engine
