/*
 * Compares centre distances with half sizes on each axis, so boxes with x extents 1 and 2 still
 * meet when their centres are 3 apart.
 */
#include "engine/physics/Bounds.h"

namespace Orvane::Engine {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

bool Bounds::Contains(const Vector3& point) const {
  const Vector3 d = glm::abs(point - m_Center);
  return d.x <= m_Extents.x && d.y <= m_Extents.y && d.z <= m_Extents.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 d = glm::abs(other.m_Center - m_Center);
  const Vector3 reach = m_Extents + other.m_Extents;
  return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

// A default box is the origin point, so adding (2, 0, 0) gives centre and extents (1, 0, 0).
void Bounds::Encapsulate(const Vector3& point) { *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

}  // namespace Orvane::Engine
