/*
 * Holds a sphere's radius and hands it to the base collider as a shape description, marking the
 * shape dirty when the radius changes.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Log.h"

namespace Orvane::Engine {

void SphereCollider::SetRadius(float radius) {
  // An unchanged radius causes no shape rebuild.
  if (radius == m_Radius) return;
  if (radius < 0.0f) Log::Warning("SphereCollider on \"" + Name() + "\": a negative radius counts as zero");
  m_Radius = radius;
  MarkShapeDirty();
}

void SphereCollider::OnValidate(LoadIssues& issues) {
  if (m_Radius < 0.0f) issues.Error("m_Radius", "must not be negative, is " + std::to_string(m_Radius));
}

void SphereCollider::Describe(Schema<SphereCollider>& s) {
  s.Inherit<Collider>();
  s.Field("m_Radius", &SphereCollider::m_Radius);
}

// Passes the radius as stored, without the object's scale, so a negative one arrives here
// unchanged.
detail::ShapeDesc SphereCollider::LocalShape() const {
  detail::ShapeDesc shape;
  shape.kind = detail::ShapeDesc::Kind::Sphere;
  shape.radius = m_Radius;
  return shape;
}

}  // namespace Orvane::Engine
