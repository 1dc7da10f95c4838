/*
 * Gives Collider a capsule to work with: each setter that changes a value marks the shape dirty,
 * and LocalShape passes radius, full height and axis on in local units. Negative lengths are kept
 * as given until Collider::WorldShape clamps them.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Log.h"

namespace Orvane::Engine {

void CapsuleCollider::SetRadius(float radius) {
  if (radius == m_Radius) return;
  if (radius < 0.0f) Log::Warning("CapsuleCollider on \"" + Name() + "\": a negative radius counts as zero");
  m_Radius = radius;
  MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
  if (height == m_Height) return;
  if (height < 0.0f) Log::Warning("CapsuleCollider on \"" + Name() + "\": a negative height counts as zero");
  m_Height = height;
  MarkShapeDirty();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
  if (direction == m_Direction) return;
  m_Direction = direction;
  MarkShapeDirty();
}

void CapsuleCollider::OnValidate(LoadIssues& issues) {
  if (m_Radius < 0.0f) issues.Error("m_Radius", "must not be negative, is " + std::to_string(m_Radius));
  if (m_Height < 0.0f) issues.Error("m_Height", "must not be negative, is " + std::to_string(m_Height));
  // The enum's underlying type is int32_t, so a value other than X, Y or Z can be held and has to
  // be checked as a number.
  const int axis = static_cast<int>(m_Direction);
  if (axis < 0 || axis > 2) issues.Error("m_Direction", "must be 0 (x), 1 (y) or 2 (z), is " + std::to_string(axis));
}

void CapsuleCollider::Describe(Schema<CapsuleCollider>& s) {
  s.Inherit<Collider>();
  s.Field("m_Radius", &CapsuleCollider::m_Radius);
  s.Field("m_Height", &CapsuleCollider::m_Height);
  s.Field("m_Direction", &CapsuleCollider::m_Direction);
}

detail::ShapeDesc CapsuleCollider::LocalShape() const {
  detail::ShapeDesc shape;
  shape.kind = detail::ShapeDesc::Kind::Capsule;
  shape.radius = m_Radius;
  // Carries the full height here; WorldShape scales it and takes the caps off.
  shape.segment = m_Height;
  const int axis = static_cast<int>(m_Direction);
  // Collider uses this as an index into three-component vectors, so a direction outside 0 to 2
  // falls back to y here, even after OnValidate has reported it.
  shape.axis = axis >= 0 && axis <= 2 ? axis : 1;
  return shape;
}

}  // namespace Orvane::Engine
