/*
 * Turns the local shape of a derived collider into a world-space one and answers geometric queries
 * from it, while keeping the physics world told of changes. WorldShape applies the scale to
 * LocalShape; ClosestPoint and Bounds combine the result with the world centre and rotation.
 * Membership, role and dirty flags live in m_State, which the setters reach through
 * MarkShapeDirty.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldImpl.h"

namespace Orvane::Engine {

namespace {
float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// The two end points of a capsule's inner segment (equal for spheres and ignored for boxes).
void Segment(const detail::ShapeDesc& shape, const Vector3& center, const Quaternion& rotation, Vector3& p0,
             Vector3& p1) {
  Vector3 axis(0.0f);
  axis[shape.kind == detail::ShapeDesc::Kind::Capsule ? shape.axis : 1] = 1.0f;
  const Vector3 half = rotation * axis * (shape.kind == detail::ShapeDesc::Kind::Capsule ? shape.segment * 0.5f : 0.0f);
  p0 = center - half;
  p1 = center + half;
}
}  // namespace

Collider::Collider() : m_State(std::make_unique<detail::ColliderState>(*this)) {}

// Disabling only marks the collider changed, so the world still has to be left here before the
// object goes.
Collider::~Collider() {
  if (m_State->world) m_State->world->Leave(*this);
}

void Collider::OnEnable() {
  if (m_State->world)
    m_State->world->MarkChanged(*this);
  else if (PhysicsWorld* world = PhysicsWorld::Current())
    world->Join(*this);
}

void Collider::OnDisable() {
  if (m_State->world) m_State->world->MarkChanged(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (m_IsTrigger == trigger) return;
  m_IsTrigger = trigger;
  MarkShapeDirty();
}

void Collider::SetCenter(const Vector3& center) {
  if (m_Center == center) return;
  m_Center = center;
  MarkShapeDirty();
}

// The flags are set even without a world; with one, they are set before it hears of the change.
void Collider::MarkShapeDirty() {
  m_State->shapeDirty = true;
  m_State->attachDirty = true;
  if (m_State->world) m_State->world->MarkChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  if (m_State->role != detail::ColliderRole::None) return m_State->body;
  // Outside the world: the body it would join.
  for (SceneObject* o = &GetSceneObject(); o; o = o->Parent())
    if (auto* rb = o->Get<Rigidbody>(); rb && rb->IsActiveAndEnabled()) return rb;
  return nullptr;
}

bool Collider::IsInWorld() const { return m_State->role != detail::ColliderRole::None; }

Vector3 Collider::WorldCenter() const { return GetTransform().TransformPoint(m_Center); }

Quaternion Collider::WorldRotation() const { return GetTransform().Rotation(); }

detail::ShapeDesc Collider::WorldShape() const {
  detail::ShapeDesc shape = LocalShape();
  const Vector3 scale = glm::abs(GetTransform().LossyScale());
  switch (shape.kind) {
    case detail::ShapeDesc::Kind::Box:
      // Clamped before scaling, so the half extents are never negative and ClosestPoint gets a
      // valid clamp range.
      shape.halfExtents = glm::max(shape.halfExtents, Vector3(0.0f)) * scale;
      break;
    case detail::ShapeDesc::Kind::Sphere:
      shape.radius = std::max(shape.radius, 0.0f) * std::max({scale.x, scale.y, scale.z});
      break;
    case detail::ShapeDesc::Kind::Capsule: {
      const int a = shape.axis;
      // The larger of the two scales across the axis widens the radius, keeping the cross-section
      // round. With radius 0.5, height 2 along y and scale (2, 1, 3), across is 3, the radius 1.5
      // and the height 2; 2 - 3 is below zero, so the segment is 0 and a sphere remains.
      const float across = MaxAbs(scale[(a + 1) % 3], scale[(a + 2) % 3]);
      const float height = std::max(shape.segment, 0.0f) * scale[a];
      shape.radius = std::max(shape.radius, 0.0f) * across;
      shape.segment = std::max(0.0f, height - 2.0f * shape.radius);
      break;
    }
  }
  return shape;
}

Vector3 Collider::ClosestPoint(const Vector3& worldPoint) const {
  const detail::ShapeDesc shape = WorldShape();
  const Vector3 center = WorldCenter();
  const Quaternion rotation = WorldRotation();
  if (shape.kind == detail::ShapeDesc::Kind::Box) {
    // In the box's own axes the nearest point is a clamp per component; a point inside comes back
    // unchanged but for rounding.
    const Vector3 local = glm::inverse(rotation) * (worldPoint - center);
    return center + rotation * glm::clamp(local, -shape.halfExtents, shape.halfExtents);
  }
  Vector3 p0, p1;
  Segment(shape, center, rotation, p0, p1);
  const Vector3 d = p1 - p0;
  const float length2 = glm::dot(d, d);
  // Projects the point onto the segment and clamps to its ends. A sphere has no segment length, so
  // t stays 0 instead of dividing by zero.
  const float t = length2 > 0.0f ? std::clamp(glm::dot(worldPoint - p0, d) / length2, 0.0f, 1.0f) : 0.0f;
  const Vector3 nearest = p0 + d * t;
  const Vector3 out = worldPoint - nearest;
  const float distance = glm::length(out);
  // Also covers a point exactly on the segment, as the radius is at least 0: the division below
  // never sees a zero distance.
  if (distance <= shape.radius) return worldPoint;
  return nearest + out * (shape.radius / distance);
}

struct Bounds Collider::Bounds() const {
  const detail::ShapeDesc shape = WorldShape();
  const Vector3 center = WorldCenter();
  const Quaternion rotation = WorldRotation();
  if (shape.kind == detail::ShapeDesc::Kind::Box) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    Vector3 extents(0.0f);
    // Sums how far each rotated half axis reaches along the world axes. Half extents of 0.5 turned
    // 45 degrees about z reach about 0.71 in x and y.
    for (int i = 0; i < 3; ++i) extents += glm::abs(m[i]) * shape.halfExtents[i];
    return {center, extents};
  }
  Vector3 p0, p1;
  Segment(shape, center, rotation, p0, p1);
  return Bounds::FromMinMax(glm::min(p0, p1) - Vector3(shape.radius), glm::max(p0, p1) + Vector3(shape.radius));
}

void Collider::Describe(Schema<Collider>& s) {
  s.Field("m_IsTrigger", &Collider::m_IsTrigger);
  s.Field("m_Center", &Collider::m_Center);
}

}  // namespace Orvane::Engine
