#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/spline/CubicCurve.h"
#include "engine/spline/SplineSample.h"

namespace Orvane::Engine {

class SplineConnection;

// How a spline's up vector is chosen.
enum class SplineUpMode : int32_t {
  // The track object's up axis (world +y for an unrotated track) made orthogonal to the
  // tangent: level tracks stay level however they bend. Where the tangent runs along that axis,
  // up leans back against the track object's forward axis instead, so vertical sections flip.
  World = 0,
  // A rotation-minimising frame carried along the curve from the start (starting from the World
  // up): loops and climbing tracks turn smoothly without flipping. On a closed spline the
  // twist left over after one lap is spread evenly along it.
  Propagated = 1,
};

// A smooth curve through control points (centripetal Catmull-Rom), with an arc-length table so
// percent and distance map evenly: percent 0.5 is half the length, whatever the spacing of the
// points. Every query is in world space and follows the object's transform; the curve is built
// from the control points carried into world space, so distances are world units even under
// scale. The table is rebuilt lazily when the transform's version or the points change.
//
// Percent runs from 0 (first point) to 1 (last point, or back at the first on a closed
// spline). Out-of-range percents and distances clamp on an open spline and wrap on a closed one.
// Queries update that cache, so one spline is not to be queried from two threads at once.
class Spline : public Component {
 public:
  // The most control points (and rolls) read from a file.
  static constexpr size_t MAX_POINTS = 10000;

  // A control point that takes part in a junction (filled in by SplineConnection).
  struct Junction {
    int m_Point = 0;
    Ref<SplineConnection> m_Connection;
  };

  // Which way to travel along a spline.
  enum class Direction : int32_t { Forward = 1, Backward = -1 };

  // Control points in the object's local space; at least two.
  std::vector<Vector3> m_Points;
  // The last point joins back to the first.
  bool m_Closed = false;
  // Optional roll per control point, in degrees about the forward axis (the engine's z
  // rotation: positive tips up towards the left); empty for none, else one per point.
  std::vector<float> m_Rolls;
  SplineUpMode m_UpMode = SplineUpMode::World;

  static void Describe(Schema<Spline>& s);
  // The curve a spline makes through `points` (world space): what a level knows of its track's
  // length before the track exists.
  static CubicCurve CurveThrough(const std::vector<Vector3>& points, bool closed);
  void OnValidate(LoadIssues& issues) override;

  // Call after changing the fields above directly; the setters below do it themselves.
  void MarkDirty() { m_Dirty = true; }
  void SetPoints(std::vector<Vector3> localPoints);
  void SetPoint(int index, const Vector3& localPosition);
  void SetClosed(bool closed);
  // At least two control points: a curve to query. Queries on an invalid spline return its
  // object's position and axes (and log the fault once).
  bool IsValid() const { return m_Points.size() >= 2; }

  float Length() const;
  SplineSample Evaluate(double percent) const;
  SplineSample EvaluateAtDistance(float distance) const;
  Vector3 EvaluatePosition(double percent) const;
  // Percent of the point of the spline nearest to `worldPoint`; `out` gets that point's sample.
  double Project(const Vector3& worldPoint, SplineSample* out = nullptr) const;
  double PercentAtDistance(float distance) const;
  float DistanceAtPercent(double percent) const;
  // Percent reached by travelling `distance` world units from `fromPercent`; `direction` is
  // +1 (forward) or -1. Clamps at the ends of an open spline, wraps on a closed one.
  double Travel(double fromPercent, float distance, int direction) const;
  double Travel(double fromPercent, float distance, Direction direction) const {
    return Travel(fromPercent, distance, static_cast<int>(direction));
  }
  int PointCount() const { return static_cast<int>(m_Points.size()); }
  // Where control point `index` (clamped into range) lies along the spline.
  double PercentOfPoint(int index) const;
  float DistanceOfPoint(int index) const;
  // World position of control point `index` (clamped into range).
  Vector3 PointPosition(int index) const;
  // `count` samples (at least two) evenly spaced from the start to the end, both included (on a
  // closed spline the last one repeats the first, which closes a ribbon mesh).
  void SampleEvenly(int count, std::vector<SplineSample>& out) const;
  // The world-space geometry (built on demand).
  const CubicCurve& Curve() const;

  // Junctions at this spline's control points, in the order they were added.
  const std::vector<Junction>& Connections() const { return m_Connections; }
  // The connection at control point `point`, or nullptr.
  SplineConnection* ConnectionAt(int point) const;
  // Kept up to date by SplineConnection as it is enabled and disabled.
  void AddConnection(int point, SplineConnection& connection);
  void RemoveConnection(const SplineConnection& connection);

 private:
  void EnsureCurrent() const;
  void Rebuild() const;
  void BuildFrames() const;
  SplineSample SampleAtParam(double u, double distance) const;
  Vector3 UpAtParam(double u, const Vector3& forward) const;
  float RollAtParam(double u) const;
  SplineSample FallbackSample() const;

  std::vector<Junction> m_Connections;

  // Cache of the world-space geometry; queries are const and run every frame.
  mutable CubicCurve m_Curve;
  mutable std::vector<double> m_PointDistances;
  // Propagated up at each table sample (SplineUpMode::Propagated only).
  mutable std::vector<Vector3> m_FrameUps;
  mutable Vector3 m_ReferenceUp{0.0f, 1.0f, 0.0f};
  mutable Vector3 m_ReferenceForward{0.0f, 0.0f, 1.0f};
  mutable uint32_t m_BuiltVersion = 0;
  mutable bool m_Dirty = true;
  mutable bool m_ReportedInvalid = false;
};

}  // namespace Orvane::Engine
