#pragma once

#include <cstddef>
#include <span>

#include "engine/core/Math.h"

namespace Orvane::Engine {

class Collider;
class Rigidbody;
class SceneObject;

// One point of a touching pair, seen from the collider that receives the hook.
struct ContactPoint {
  Vector3 m_Point{0.0f};
  // Points from the other collider towards this one.
  Vector3 m_Normal{0.0f};
  // Negative while the shapes overlap.
  float m_Separation = 0.0f;
};

// The record a collision hook receives: the other party and how the two touch. Valid during
// the hook only; copy what must outlive it.
class Collision {
 public:
  Collision(Collider& self, Collider& other, std::span<const ContactPoint> contacts, const Vector3& relativeVelocity)
      : m_Self(&self), m_Other(&other), m_Contacts(contacts), m_RelativeVelocity(relativeVelocity) {}

  // The other collider and its object (compare tags through it).
  Collider& GetCollider() const { return *m_Other; }
  SceneObject& GetSceneObject() const;
  // The other collider's rigid body, or null when it is static.
  Rigidbody* GetRigidbody() const;
  // The collider of the receiving object that takes part.
  Collider& ThisCollider() const { return *m_Self; }

  // Empty in exit hooks: the shapes no longer touch.
  std::span<const ContactPoint> Contacts() const { return m_Contacts; }
  size_t ContactCount() const { return m_Contacts.size(); }
  const ContactPoint& GetContact(size_t index) const { return m_Contacts[index]; }
  // Velocity of the other collider's body relative to this one's, as they met (before the step's solve).
  const Vector3& RelativeVelocity() const { return m_RelativeVelocity; }

 private:
  Collider* m_Self;
  Collider* m_Other;
  std::span<const ContactPoint> m_Contacts;
  Vector3 m_RelativeVelocity;
};

}  // namespace Orvane::Engine
