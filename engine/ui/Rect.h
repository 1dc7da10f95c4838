#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace Orvane::Engine {

// An axis-aligned rectangle: interface rectangles in canvas units, clip and hit areas.
struct Rect {
  Vector2 m_Min{0.0f};
  Vector2 m_Max{0.0f};

  Vector2 Size() const { return m_Max - m_Min; }
  float Width() const { return m_Max.x - m_Min.x; }
  float Height() const { return m_Max.y - m_Min.y; }
  Vector2 Center() const { return (m_Min + m_Max) * 0.5f; }
  // The point at fractions (0..1 across, 0..1 up) of the rectangle.
  Vector2 PointAt(const Vector2& fraction) const { return m_Min + Size() * fraction; }
  // Edges included.
  bool Contains(const Vector2& p) const { return p.x >= m_Min.x && p.x <= m_Max.x && p.y >= m_Min.y && p.y <= m_Max.y; }
  // Overlap with positive area (touching edges do not count).
  bool Overlaps(const Rect& o) const {
    return m_Min.x < o.m_Max.x && o.m_Min.x < m_Max.x && m_Min.y < o.m_Max.y && o.m_Min.y < m_Max.y;
  }
  Rect Intersection(const Rect& o) const {
    Rect r{glm::max(m_Min, o.m_Min), glm::min(m_Max, o.m_Max)};
    r.m_Max = glm::max(r.m_Max, r.m_Min);
    return r;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Orvane::Engine
