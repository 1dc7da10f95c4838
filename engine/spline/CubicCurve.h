#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace Orvane::Engine {

// A chain of cubic segments with an arc-length table: the geometry under Spline and BezierPath,
// usable on its own (ribbon meshes, editor tools). The curve parameter u runs from 0 to
// SegmentCount(); its integer part picks the segment, its fraction is the segment's own t.
// Distances are measured along the curve and are exact to well under a millimetre per
// kilometre: the table is refined with Gauss-Legendre quadrature and Newton steps on lookup.
class CubicCurve {
 public:
  // p(t) = ((a t + b) t + c) t + d for t in [0, 1].
  struct Segment {
    Vector3 a{0.0f}, b{0.0f}, c{0.0f}, d{0.0f};
    static Segment Bezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3);
    static Segment Hermite(const Vector3& p0, const Vector3& m0, const Vector3& p1, const Vector3& m1);
    // Centripetal Catmull-Rom (alpha 0.5) from p1 to p2: no cusps or self-loops between
    // unevenly spaced points, unlike the uniform form.
    static Segment CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3);
  };

  // Table samples per segment; a frame or other per-sample data can be stored at u = k / this.
  static constexpr int SAMPLES_PER_SEGMENT = 16;

  // Replaces the segments and rebuilds the table. A closed curve ends where it begins, so
  // parameters and distances wrap around instead of being clamped.
  void Build(std::vector<Segment> segments, bool closed);
  void Clear();

  bool Empty() const { return m_Segments.empty(); }
  bool IsClosed() const { return m_Closed; }
  int SegmentCount() const { return static_cast<int>(m_Segments.size()); }
  const std::vector<Segment>& Segments() const { return m_Segments; }
  double Length() const { return m_Cumulative.empty() ? 0.0 : m_Cumulative.back(); }

  Vector3 Position(double u) const;
  // dp/du (not normalised; zero where the curve stops, e.g. on a collapsed Bezier handle).
  Vector3 Velocity(double u) const;
  Vector3 Acceleration(double u) const;
  // Unit tangent; falls back to the local chord where the velocity vanishes.
  Vector3 Direction(double u) const;

  // u wrapped (closed) or clamped (open) into [0, SegmentCount()].
  double NormalizeParam(double u) const;
  // Distance along the curve from its start; distance wrapped (closed) or clamped (open).
  double DistanceAtParam(double u) const;
  double ParamAtDistance(double distance) const;
  double NormalizeDistance(double distance) const;
  // Parameter of the point of the curve nearest to `point`.
  double NearestParam(const Vector3& point) const;

 private:
  struct Local {
    int segment;
    float t;
  };
  // A box around a run of consecutive segments; leaves hold one segment each. Nearest-point
  // queries descend nearest box first and skip every box farther than the best point so far.
  struct Node {
    Vector3 min, max;
    int first, count;
    int left = -1, right = -1;
  };
  Local Split(double u) const;
  double SubLength(int segment, double t0, double t1) const;
  int BuildNode(int first, int count, const std::vector<Vector3>& hullMin, const std::vector<Vector3>& hullMax);

  std::vector<Segment> m_Segments;
  // Cumulative arc length at u = k / SAMPLES_PER_SEGMENT, k = 0 .. count * SAMPLES_PER_SEGMENT.
  std::vector<double> m_Cumulative;
  std::vector<Vector3> m_SamplePositions;
  // Speed |dp/dt| at the start and the end of each table step (they differ across a segment
  // joint where handles are uneven): the inverse lookup starts from a Hermite guess with them.
  std::vector<float> m_StepStartSpeed, m_StepEndSpeed;
  std::vector<Node> m_Nodes;
  bool m_Closed = false;
};

}  // namespace Orvane::Engine
