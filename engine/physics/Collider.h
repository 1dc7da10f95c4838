#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"

namespace Orvane::Engine {

class Rigidbody;

namespace detail {
struct ColliderState;
class WorldImpl;
class WorldSync;

// A collider's shape in world units (scale applied), centred on the collider's pose.
struct ShapeDesc {
  enum class Kind : uint8_t { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vector3 halfExtents{0.5f};
  float radius = 0.5f;
  // Capsule: length of the straight part between the cap centres (LocalShape: the whole height).
  float segment = 0.0f;
  // Capsule axis: 0 = x, 1 = y, 2 = z.
  int axis = 1;
};
}  // namespace detail

// Base of the 3D collider components. A collider joins the physics world while it is enabled
// and its object active; one without a rigid body on its object or an ancestor is static and
// follows its transform, one below a rigid body is part of that body (a solid one filters with
// the layer of the body's object, a trigger keeps its own). A collider belongs to the
// PhysicsWorld of the runtime it was enabled in; while that runtime has none, it is inert and
// joins the world its runtime gets.
//
// A trigger reports OnTriggerEnter/Stay/Exit and never pushes anything; two solids report
// OnCollisionEnter/Stay/Exit when at least one of them is a dynamic body. Two static colliders
// never meet. Hooks reach the enabled components of active objects only; a destroyed collider
// leaves no exit behind (there is no one left to name).
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // Enabling joins the current runtime's world, or lists the change in the world joined before;
  // disabling lists the change. A subclass that overrides these calls them.
  void OnEnable() override;
  void OnDisable() override;

  bool IsTrigger() const { return m_IsTrigger; }
  void SetIsTrigger(bool trigger);
  // Offset of the shape from the object's origin, in the object's local space (scaled with it).
  const Vector3& Center() const { return m_Center; }
  void SetCenter(const Vector3& center);

  // The rigid body this collider is part of, or null for a static collider. Settled when the
  // world syncs (each fixed step and each query).
  Rigidbody* AttachedRigidbody() const;
  // The point of the shape nearest to `worldPoint`; the point itself when it lies inside.
  Vector3 ClosestPoint(const Vector3& worldPoint) const;
  // World-space box around the shape.
  struct Bounds Bounds() const;
  // Whether the collider is part of the running physics world now.
  bool IsInWorld() const;

  // World pose of the shape's centre (position includes the scaled centre offset).
  Vector3 WorldCenter() const;
  Quaternion WorldRotation() const;
  // The shape with the object's scale applied.
  detail::ShapeDesc WorldShape() const;

  static void Describe(Schema<Collider>& s);

 protected:
  // The shape at unit scale; WorldShape applies the scale.
  virtual detail::ShapeDesc LocalShape() const = 0;
  // Subclasses call this when a field that shapes the collider changes.
  void MarkShapeDirty();

  bool m_IsTrigger = false;
  Vector3 m_Center{0.0f};

 private:
  friend class detail::WorldImpl;
  friend class detail::WorldSync;
  std::unique_ptr<detail::ColliderState> m_State;
};

}  // namespace Orvane::Engine
