#pragma once

#include "engine/core/Math.h"

namespace Orvane::Engine {

// An axis-aligned box in world space, as centre and half size.
struct Bounds {
  Vector3 m_Center{0.0f};
  Vector3 m_Extents{0.0f};

  static Bounds FromMinMax(const Vector3& min, const Vector3& max);
  Vector3 Min() const { return m_Center - m_Extents; }
  Vector3 Max() const { return m_Center + m_Extents; }
  Vector3 Size() const { return m_Extents * 2.0f; }
  // Boundary points count as inside.
  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;
  // Grows the box so that it holds `point`.
  void Encapsulate(const Vector3& point);
};

}  // namespace Orvane::Engine
