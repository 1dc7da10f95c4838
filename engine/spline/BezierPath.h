#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/spline/CubicCurve.h"

namespace Orvane::Engine {

// What a distance past either end of a Bezier path maps to.
enum class PathEndMode : int32_t {
  // Around again from the other end: distance modulo the length.
  Loop = 0,
  // Back and forth, as a ping-pong.
  Reverse = 1,
  // Held at the end.
  Stop = 2,
};

// A path of cubic Bezier segments between anchors, each anchor with its own in and out
// handles. Queries are by arc length, in world space (following the object's transform).
//
// Scene data: {"type": "BezierPath", "m_Loop": true, "m_Anchors": [{"m_Position": [0, 0, 0],
// "m_InHandle": [0, 0, -2], "m_OutHandle": [0, 0, 2]}, ...]}
class BezierPath : public Component {
 public:
  struct Anchor {
    Vector3 m_Position{0.0f};
    // Handles are offsets from the anchor, in the object's local space. The path arrives along
    // the in handle and leaves along the out handle; zero handles give straight segments.
    Vector3 m_InHandle{0.0f};
    Vector3 m_OutHandle{0.0f};
    static void Describe(Schema<Anchor>& s);
  };

  // At least two.
  std::vector<Anchor> m_Anchors;
  // A last segment runs from the last anchor back to the first.
  bool m_Loop = false;

  static void Describe(Schema<BezierPath>& s);
  void OnValidate(LoadIssues& issues) override;

  // Call after changing the fields above directly.
  void MarkDirty() { m_Dirty = true; }
  bool IsValid() const { return m_Anchors.size() >= 2; }

  float Length() const;
  // Past either end the distance loops round by default ("looping at the end").
  Vector3 PointAtDistance(float distance, PathEndMode end = PathEndMode::Loop) const;
  // Unit tangent along the path at `distance` (the way of increasing distance).
  Vector3 DirectionAtDistance(float distance, PathEndMode end = PathEndMode::Loop) const;
  // Rotation facing along the path with the object's up kept as up.
  Quaternion RotationAtDistance(float distance, PathEndMode end = PathEndMode::Loop) const;
  // Distance along the path of the point nearest to `worldPoint`.
  float ClosestDistance(const Vector3& worldPoint) const;
  const CubicCurve& Curve() const;

 private:
  void EnsureCurrent() const;
  double MapDistance(float distance, PathEndMode end) const;

  mutable CubicCurve m_Curve;
  mutable uint32_t m_BuiltVersion = 0;
  mutable bool m_Dirty = true;
  mutable bool m_ReportedInvalid = false;
};

}  // namespace Orvane::Engine
