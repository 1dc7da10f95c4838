#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"

namespace Orvane::Engine {

namespace detail {
struct BodyState;
class WorldImpl;
class WorldSync;
}  // namespace detail

// How AddForce and AddTorque apply their vector.
enum class ForceMode : int32_t {
  // Acts over the next fixed step only, scaled by mass: velocity += F / m * dt.
  Force = 0,
  // Acts over the next fixed step only, ignoring mass: velocity += a * dt.
  Acceleration = 5,
  // At once, scaled by mass: velocity += J / m.
  Impulse = 1,
  // At once, ignoring mass: velocity += dv.
  VelocityChange = 2,
};

// Axes a body may not move or turn along (bit flags, combinable).
enum class RigidbodyConstraints : int32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

// A simulated body. Its shape is made of the solid colliders on its object and below it (down
// to the next rigid body). A dynamic body writes its pose to its transform after every fixed
// step; a kinematic one follows its transform (or MovePosition/MoveRotation) and pushes
// dynamic bodies without being pushed. Moving a dynamic body's transform from code teleports it.
// Like a collider, a body belongs to the PhysicsWorld of the runtime it was enabled in.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // Enabling joins the current runtime's world, or lists the change in the world joined before;
  // disabling lists the change. A subclass that overrides these calls them.
  void OnEnable() override;
  void OnDisable() override;

  float Mass() const { return m_Mass; }
  void SetMass(float mass);
  // Linear damping per second (0: none); velocity shrinks by about drag * dt each step.
  float Drag() const { return m_Drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return m_AngularDrag; }
  void SetAngularDrag(float drag);
  bool UseGravity() const { return m_UseGravity; }
  void SetUseGravity(bool use);
  bool IsKinematic() const { return m_IsKinematic; }
  void SetIsKinematic(bool kinematic);
  RigidbodyConstraints Constraints() const { return m_Constraints; }
  void SetConstraints(RigidbodyConstraints constraints);

  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  // Radians per second about each world axis.
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& velocity);

  // A force on the centre of mass; see ForceMode for when and how it acts. Kinematic bodies ignore forces.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // Kinematic bodies: the pose to reach by the end of the next fixed step (pushing what is in
  // the way). Dynamic bodies are placed there before the step.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);
  // World pose of the body as the simulation sees it.
  Vector3 Position() const;
  Quaternion Rotation() const;

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();
  // Whether the body is part of the running physics world now.
  bool IsInWorld() const;

  void OnValidate(LoadIssues& issues) override;
  static void Describe(Schema<Rigidbody>& s);

 private:
  friend class detail::WorldImpl;
  friend class detail::WorldSync;
  void ApplyVelocityChange(const Vector3& linear, const Vector3& angular);
  // A setting or a force for the next step changed: the world looks at the body at its next sync.
  void MarkChanged(bool settings);

  float m_Mass = 1.0f;
  float m_Drag = 0.0f;
  float m_AngularDrag = 0.05f;
  bool m_UseGravity = true;
  bool m_IsKinematic = false;
  RigidbodyConstraints m_Constraints = RigidbodyConstraints::None;

  // Kept while the body is outside the world, handed over when it joins.
  Vector3 m_Velocity{0.0f};
  Vector3 m_AngularVelocity{0.0f};
  // Force-mode input of the coming step, in force units (acceleration already times mass).
  Vector3 m_Force{0.0f};
  Vector3 m_Torque{0.0f};
  Vector3 m_TorqueAcceleration{0.0f};
  Vector3 m_TorqueImpulse{0.0f};
  Vector3 m_MovePosition{0.0f};
  Quaternion m_MoveRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool m_HasMovePosition = false;
  bool m_HasMoveRotation = false;
  std::unique_ptr<detail::BodyState> m_State;
};

}  // namespace Orvane::Engine
