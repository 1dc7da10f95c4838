/*
 * Gives Collider a box to work with: the setter stores the full size and marks the shape dirty,
 * and LocalShape hands out half of it. A negative size is stored as given, with a warning or a
 * validation error, and only Collider::WorldShape turns it into zero.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Log.h"

namespace Orvane::Engine {

void BoxCollider::SetSize(const Vector3& size) {
  if (size == m_Size) return;
  if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f)
    Log::Warning("BoxCollider on \"" + Name() + "\": a negative size counts as zero");
  m_Size = size;
  MarkShapeDirty();
}

void BoxCollider::OnValidate(LoadIssues& issues) {
  if (m_Size.x < 0.0f || m_Size.y < 0.0f || m_Size.z < 0.0f)
    issues.Error("m_Size", "must not be negative, is [" + std::to_string(m_Size.x) + ", " + std::to_string(m_Size.y) +
                               ", " + std::to_string(m_Size.z) + "]");
}

void BoxCollider::Describe(Schema<BoxCollider>& s) {
  s.Inherit<Collider>();
  s.Field("m_Size", &BoxCollider::m_Size);
}

detail::ShapeDesc BoxCollider::LocalShape() const {
  detail::ShapeDesc shape;
  shape.kind = detail::ShapeDesc::Kind::Box;
  // Still unscaled: a size of 3 gives 1.5, before WorldShape multiplies by the object's scale.
  shape.halfExtents = m_Size * 0.5f;
  return shape;
}

}  // namespace Orvane::Engine
