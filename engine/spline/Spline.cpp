/*
 * Builds a world-space curve through the control points and samples position, forward and up along
 * it. Curve queries call EnsureCurrent, which runs Rebuild when the points are marked dirty or the
 * transform's version has changed; Rebuild fills the curve, the reference axes, the distance of
 * each point and, in Propagated mode, the table of up vectors. A query then goes from percent to
 * distance to curve parameter, and SampleAtParam puts the sample together. When no usable curve
 * can be built, the curve is left empty and queries answer from the first point and the reference
 * axes.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/spline/SplineConnection.h"

namespace Orvane::Engine {

namespace {
constexpr int K = CubicCurve::SAMPLES_PER_SEGMENT;

// `up` made orthogonal to the unit vector `forward`, or nothing usable when they are parallel.
bool Orthogonalise(const Vector3& up, const Vector3& forward, Vector3& out) {
  // Takes away the part of `up` that lies along `forward`, then normalises the rest: up (0, 1, 0)
  // with forward (0, 0.6, 0.8) leaves (0, 0.64, -0.48), so out is (0, 0.8, -0.6). On false `out`
  // is left untouched, so callers must supply their own fallback.
  const Vector3 v = up - glm::dot(up, forward) * forward;
  const float length2 = glm::dot(v, v);
  if (length2 < 1e-8f) return false;
  out = v / std::sqrt(length2);
  return true;
}

// `axis` must be of unit length, as glm::angleAxis expects.
Vector3 RotateAbout(const Vector3& v, const Vector3& axis, float radians) { return glm::angleAxis(radians, axis) * v; }
}  // namespace

void Spline::Describe(Schema<Spline>& s) {
  s.Field("m_Points", &Spline::m_Points).Range(-Math::MAX_COORDINATE, Math::MAX_COORDINATE).MaxCount(MAX_POINTS);
  s.Field("m_Closed", &Spline::m_Closed);
  s.Field("m_Rolls", &Spline::m_Rolls).Range(-3600, 3600).MaxCount(MAX_POINTS);
  s.Field("m_UpMode", &Spline::m_UpMode).Values({0, 1});
}

void Spline::OnValidate(LoadIssues& issues) {
  const size_t n = m_Points.size();
  if (n < 2)
    issues.Error("m_Points", "a spline needs at least two control points, got " + std::to_string(n));
  else if (m_Closed && n < 3)
    issues.Error("m_Closed", "a closed spline needs at least three control points, got " + std::to_string(n));
  // A wrong count is not fatal later on: RollAtParam reads it as no roll at all.
  if (!m_Rolls.empty() && m_Rolls.size() != n)
    issues.Error("m_Rolls", "expected one roll per control point (" + std::to_string(n) + "), got " +
                                std::to_string(m_Rolls.size()));
  if (m_UpMode != SplineUpMode::World && m_UpMode != SplineUpMode::Propagated)
    issues.Error("m_UpMode", "expected 0 (World) or 1 (Propagated), got " + std::to_string(static_cast<int>(m_UpMode)));
}

// Leaves m_Rolls alone: if the number of points changes, the rolls no longer match and are ignored
// until they are set to the new count.
void Spline::SetPoints(std::vector<Vector3> localPoints) {
  m_Points = std::move(localPoints);
  m_Dirty = true;
}

void Spline::SetPoint(int index, const Vector3& localPosition) {
  if (index < 0 || index >= PointCount()) {
    Log::Warning("Spline::SetPoint: no control point " + std::to_string(index) + " on \"" + GetSceneObject().Path() +
                 "\"");
    return;
  }
  m_Points[index] = localPosition;
  m_Dirty = true;
}

void Spline::SetClosed(bool closed) {
  m_Closed = closed;
  m_Dirty = true;
}

void Spline::EnsureCurrent() const {
  const uint32_t version = GetTransform().Version();
  if (!m_Dirty && version == m_BuiltVersion) return;
  m_BuiltVersion = version;
  m_Dirty = false;
  Rebuild();
}

// Needs no component or transform, and Rebuild uses it too, so a length measured beforehand agrees
// with the spline later made from the same world points. Fewer than two points give an empty
// curve.
CubicCurve Spline::CurveThrough(const std::vector<Vector3>& p, bool closed) {
  CubicCurve curve;
  const int n = static_cast<int>(p.size());
  if (n < 2) return curve;
  closed = closed && n >= 3;
  std::vector<CubicCurve::Segment> segments;
  if (closed) {
    // One segment per point, the last one running back to p[0]. Adding n before the modulo keeps
    // the index from going negative: with 4 points, i = 0 takes points 3, 0, 1, 2.
    for (int i = 0; i < n; ++i)
      segments.push_back(CubicCurve::Segment::CatmullRom(p[(i + n - 1) % n], p[i], p[(i + 1) % n], p[(i + 2) % n]));
  } else {
    // Mirrored neighbours past the ends leave the curve heading straight out of its end points.
    for (int i = 0; i + 1 < n; ++i) {
      // With p[0] at z = 0 and p[1] at z = 10, the mirrored neighbour lies at z = -10.
      const Vector3 before = i > 0 ? p[i - 1] : 2.0f * p[0] - p[1];
      const Vector3 after = i + 2 < n ? p[i + 2] : 2.0f * p[n - 1] - p[n - 2];
      segments.push_back(CubicCurve::Segment::CatmullRom(before, p[i], p[i + 1], after));
    }
  }
  curve.Build(std::move(segments), closed);
  return curve;
}

void Spline::Rebuild() const {
  const Transform& transform = GetTransform();
  // Set before the checks below, since FallbackSample reads both axes when there is no curve.
  m_ReferenceUp = glm::normalize(transform.Up());
  m_ReferenceForward = glm::normalize(transform.Forward());
  // Emptied on each rebuild, so that World mode, or a rebuild that gives up early, leaves no
  // frames of an older curve behind for UpAtParam.
  m_FrameUps.clear();
  m_PointDistances.assign(m_Points.size(), 0.0);
  if (!IsValid()) {
    m_Curve.Clear();
    if (!m_ReportedInvalid) {
      m_ReportedInvalid = true;
      Log::Error("Spline on \"" + GetSceneObject().Path() + "\" has " + std::to_string(m_Points.size()) +
                 " control point(s); at least two are needed, so it reads as a single point");
    }
    return;
  }
  std::vector<Vector3> p;
  p.reserve(m_Points.size());
  // The points are transformed before the curve is built, not the curve afterwards, so arc lengths
  // come out in world units under uneven scale as well.
  for (const Vector3& local : m_Points) p.push_back(transform.TransformPoint(local));
  const int n = static_cast<int>(p.size());
  // Two points cannot close a curve; they make an open one.
  const bool closed = m_Closed && n >= 3;
  m_Curve = CurveThrough(p, closed);
  // Points set in code, or placed by transforms far out, can still overflow the arc length: such
  // a curve reads as its first point rather than give positions that are not numbers.
  if (!std::isfinite(m_Curve.Length())) {
    m_Curve.Clear();
    if (!m_ReportedInvalid) {
      m_ReportedInvalid = true;
      Log::Error("Spline on \"" + GetSceneObject().Path() +
                 "\" is too long to measure (its points lie too far apart); it reads as a single point");
    }
    return;
  }
  // Control point i sits at parameter i, where segment i begins.
  for (int i = 0; i < n; ++i) m_PointDistances[i] = m_Curve.DistanceAtParam(i);
  // The last point of an open spline gets the very value Length() gives, so PercentOfPoint returns
  // exactly 1 for it.
  if (!closed) m_PointDistances[n - 1] = m_Curve.Length();
  // Comes last because BuildFrames reads both the finished curve and the reference axes.
  if (m_UpMode == SplineUpMode::Propagated) BuildFrames();
}

// Rotation-minimising frame by double reflection (Wang, Juttler, Zheng and Liu, 2008): the up
// vector is carried from table sample to table sample with two reflections, which keeps its
// twist about the tangent as small as the curve allows.
void Spline::BuildFrames() const {
  // One frame per table sample with both ends included: 3 segments of 16 samples give 49 frames.
  const int count = m_Curve.SegmentCount() * K + 1;
  m_FrameUps.resize(count);
  Vector3 position = m_Curve.Position(0.0), tangent = m_Curve.Direction(0.0);
  Vector3 up;
  if (!Orthogonalise(m_ReferenceUp, tangent, up)) {
    // The track starts along the reference up axis. Heading up it, up becomes minus the reference
    // forward; heading down it, plus. UpAtParam follows the same rule.
    const Vector3 fallback = -m_ReferenceForward * (glm::dot(tangent, m_ReferenceUp) > 0.0f ? 1.0f : -1.0f);
    if (!Orthogonalise(fallback, tangent, up)) up = Vector3(0.0f, 1.0f, 0.0f);
  }
  m_FrameUps[0] = up;
  for (int k = 1; k < count; ++k) {
    const double u = static_cast<double>(k) / K;
    const Vector3 nextPosition = m_Curve.Position(u), nextTangent = m_Curve.Direction(u);
    const Vector3 v1 = nextPosition - position;
    const float c1 = glm::dot(v1, v1);
    Vector3 carried = up;
    // Samples that coincide give no plane to reflect in, and dividing by c1 would blow up; the old
    // up is then kept and only squared to the new tangent.
    if (c1 > 1e-12f) {
      // The first reflection is in the plane halfway between the two samples. The second, along
      // v2, brings the reflected tangent onto the next tangent and takes the up vector with it; it
      // is skipped when the two already agree.
      const Vector3 reflectedUp = up - (2.0f / c1) * glm::dot(v1, up) * v1;
      const Vector3 reflectedTangent = tangent - (2.0f / c1) * glm::dot(v1, tangent) * v1;
      const Vector3 v2 = nextTangent - reflectedTangent;
      const float c2 = glm::dot(v2, v2);
      carried = c2 > 1e-12f ? reflectedUp - (2.0f / c2) * glm::dot(v2, reflectedUp) * v2 : reflectedUp;
    }
    // Takes out the rounding error that would otherwise build up from sample to sample.
    if (!Orthogonalise(carried, nextTangent, up)) up = m_FrameUps[k - 1];
    m_FrameUps[k] = up;
    position = nextPosition, tangent = nextTangent;
  }
  if (!m_Curve.IsClosed()) return;
  // After one lap the carried up has turned by some angle about the (shared) start tangent;
  // spreading that twist along the lap makes the frame meet itself.
  const Vector3 startTangent = m_Curve.Direction(0.0);
  const Vector3 end = m_FrameUps.back(), start = m_FrameUps.front();
  // The signed angle that turns the last up onto the first, between -pi and pi, so the shorter way
  // round. With end along x, start along y and the tangent along z it is +90 degrees.
  const float twist = std::atan2(glm::dot(glm::cross(end, start), startTangent), glm::dot(end, start));
  for (int k = 1; k < count; ++k) {
    const Vector3 t = m_Curve.Direction(static_cast<double>(k) / K);
    // The share grows with k: for a twist of 90 degrees over 49 frames, frame 24 turns by 45 and
    // frame 48 by the full 90, landing on frame 0, which stays as it is.
    const Vector3 turned = RotateAbout(m_FrameUps[k], t, twist * static_cast<float>(k) / (count - 1));
    if (!Orthogonalise(turned, t, m_FrameUps[k])) m_FrameUps[k] = turned;
  }
}

float Spline::RollAtParam(double u) const {
  const int n = PointCount();
  if (m_Rolls.size() != static_cast<size_t>(n)) return 0.0f;
  // Asks the curve rather than m_Closed, since a two-point spline marked closed is built open.
  const bool closed = m_Curve.IsClosed();
  // At the very end u equals the segment count; the last segment is then used with t = 1.
  const int segment = std::min(static_cast<int>(u), m_Curve.SegmentCount() - 1);
  const float t = static_cast<float>(u - segment);
  // Neighbours past the ends wrap on a closed curve and repeat the end roll on an open one.
  auto roll = [&](int i) { return m_Rolls[closed ? (i + n) % n : std::clamp(i, 0, n - 1)]; };
  // Rolls are blended as plain numbers, not as angles that wrap at 360: going from 350 to 10 turns
  // back through 340 degrees, while 350 to 370 turns on by 20. Two points with rolls 0 and 30 give
  // 15 at t = 0.5.
  const float r0 = roll(segment - 1), r1 = roll(segment), r2 = roll(segment + 1), r3 = roll(segment + 2);
  // Uniform Catmull-Rom on the angles: the roll rate is continuous through the points.
  return 0.5f * (2.0f * r1 + (r2 - r0) * t + (2.0f * r0 - 5.0f * r1 + 4.0f * r2 - r3) * t * t +
                 (3.0f * r1 - r0 - 3.0f * r2 + r3) * t * t * t);
}

Vector3 Spline::UpAtParam(double u, const Vector3& forward) const {
  Vector3 up;
  bool found = false;
  // If m_UpMode is switched to Propagated without MarkDirty, the table is still empty and the
  // reference up is used instead.
  if (m_UpMode == SplineUpMode::Propagated && !m_FrameUps.empty()) {
    const double x = u * K;
    // Stops at the last frame but one so that k + 1 exists; at the end of the curve f is then 1.
    // For u = 2.3, x is 36.8, which blends frames 36 and 37 with f = 0.8.
    const int k = std::clamp(static_cast<int>(x), 0, static_cast<int>(m_FrameUps.size()) - 2);
    const float f = static_cast<float>(x - k);
    // A blend of two unit vectors is shorter than one and not quite square to `forward`, so it is
    // corrected here. If it cancels out, the reference up below takes over.
    found = Orthogonalise(m_FrameUps[k] * (1.0f - f) + m_FrameUps[k + 1] * f, forward, up);
  }
  if (!found && !Orthogonalise(m_ReferenceUp, forward, up)) {
    // Straight up or down the reference axis: lean back from the way of travel.
    const Vector3 fallback = -m_ReferenceForward * (glm::dot(forward, m_ReferenceUp) > 0.0f ? 1.0f : -1.0f);
    if (!Orthogonalise(fallback, forward, up)) up = Vector3(0.0f, 1.0f, 0.0f);
  }
  // Roll goes on last, on top of either up mode; turning about `forward` keeps up perpendicular to
  // it.
  if (!m_Rolls.empty())
    if (const float roll = RollAtParam(u); roll != 0.0f) up = RotateAbout(up, forward, roll * Math::DEG2RAD);
  return up;
}

// `u` and `distance` must name the same point. The distance is passed in because callers already
// have it, and percent is worked out from it.
SplineSample Spline::SampleAtParam(double u, double distance) const {
  SplineSample sample;
  sample.position = m_Curve.Position(u);
  sample.forward = m_Curve.Direction(u);
  sample.up = UpAtParam(u, sample.forward);
  const double length = m_Curve.Length();
  sample.percent = length > 0.0 ? distance / length : 0.0;
  return sample;
}

// Uses the axes stored by Rebuild, so EnsureCurrent has to run first.
SplineSample Spline::FallbackSample() const {
  SplineSample sample;
  const Transform& transform = GetTransform();
  sample.position = m_Points.empty() ? transform.Position() : transform.TransformPoint(m_Points.front());
  sample.forward = m_ReferenceForward;
  sample.up = m_ReferenceUp;
  return sample;
}

const CubicCurve& Spline::Curve() const {
  EnsureCurrent();
  return m_Curve;
}

float Spline::Length() const { return static_cast<float>(Curve().Length()); }

SplineSample Spline::Evaluate(double percent) const {
  EnsureCurrent();
  if (m_Curve.Empty()) return FallbackSample();
  // Normalised before sampling so that the sample's percent is in range too. With length 200,
  // percent 1.25 asks for 250, which becomes 50 (percent 0.25) on a closed spline and 200 (percent
  // 1) on an open one.
  const double distance = m_Curve.NormalizeDistance(percent * m_Curve.Length());
  return SampleAtParam(m_Curve.ParamAtDistance(distance), distance);
}

SplineSample Spline::EvaluateAtDistance(float distance) const {
  EnsureCurrent();
  if (m_Curve.Empty()) return FallbackSample();
  const double d = m_Curve.NormalizeDistance(distance);
  return SampleAtParam(m_Curve.ParamAtDistance(d), d);
}

Vector3 Spline::EvaluatePosition(double percent) const {
  EnsureCurrent();
  if (m_Curve.Empty()) return FallbackSample().position;
  // Skips the tangent, up and roll work of Evaluate. ParamAtDistance wraps or clamps the distance
  // itself.
  return m_Curve.Position(m_Curve.ParamAtDistance(percent * m_Curve.Length()));
}

double Spline::Project(const Vector3& worldPoint, SplineSample* out) const {
  EnsureCurrent();
  if (m_Curve.Empty()) {
    // `out` is filled in here as well, so a caller never reads a stale sample.
    if (out) *out = FallbackSample();
    return 0.0;
  }
  const double u = m_Curve.NearestParam(worldPoint);
  const double distance = m_Curve.DistanceAtParam(u);
  const double length = m_Curve.Length();
  if (out) *out = SampleAtParam(u, distance);
  return length > 0.0 ? distance / length : 0.0;
}

double Spline::PercentAtDistance(float distance) const {
  const CubicCurve& curve = Curve();
  const double length = curve.Length();
  return length > 0.0 ? curve.NormalizeDistance(distance) / length : 0.0;
}

float Spline::DistanceAtPercent(double percent) const {
  const CubicCurve& curve = Curve();
  return static_cast<float>(curve.NormalizeDistance(percent * curve.Length()));
}

double Spline::Travel(double fromPercent, float distance, int direction) const {
  const CubicCurve& curve = Curve();
  const double length = curve.Length();
  if (length <= 0.0) return 0.0;
  // The start is brought into range before moving: on an open spline of length 200, going back 40
  // from percent 1.5 starts at 200 and ends at 160, percent 0.8.
  const double from = curve.NormalizeDistance(fromPercent * length);
  // Directions beyond one count as one, and 0 stays put. With length 200, 40 forward from percent
  // 0.9 reaches 220, which is percent 0.1 when closed and 1 when open.
  return curve.NormalizeDistance(from + static_cast<double>(distance) * std::clamp(direction, -1, 1)) / length;
}

double Spline::PercentOfPoint(int index) const {
  // Must come before m_PointDistances is read, as this call is what fills it.
  const CubicCurve& curve = Curve();
  if (m_PointDistances.empty() || curve.Length() <= 0.0) return 0.0;
  return m_PointDistances[std::clamp(index, 0, PointCount() - 1)] / curve.Length();
}

float Spline::DistanceOfPoint(int index) const {
  EnsureCurrent();
  if (m_PointDistances.empty()) return 0.0f;
  return static_cast<float>(m_PointDistances[std::clamp(index, 0, PointCount() - 1)]);
}

// Works from the control points and the transform alone, so it needs no rebuild and is right for
// an invalid spline too.
Vector3 Spline::PointPosition(int index) const {
  if (m_Points.empty()) return GetTransform().Position();
  return GetTransform().TransformPoint(m_Points[std::clamp(index, 0, PointCount() - 1)]);
}

void Spline::SampleEvenly(int count, std::vector<SplineSample>& out) const {
  out.clear();
  // At least two, or the step below would divide by zero.
  count = std::max(count, 2);
  EnsureCurrent();
  out.reserve(count);
  if (m_Curve.Empty()) {
    // An invalid spline still gives `count` samples, so callers can rely on the size.
    out.assign(count, FallbackSample());
    return;
  }
  const double length = m_Curve.Length();
  const double step = length / (count - 1);
  for (int i = 0; i < count; ++i) {
    // The last sample takes the length itself, as the multiplied step could land slightly off the
    // end. Length 100 with 5 samples gives 0, 25, 50, 75 and 100.
    const double distance = i + 1 == count ? length : i * step;
    out.push_back(SampleAtParam(m_Curve.ParamAtDistance(distance), distance));
  }
}

SplineConnection* Spline::ConnectionAt(int point) const {
  // Entries whose reference yields nothing are passed over, so the first live connection at the
  // point wins.
  for (const Junction& j : m_Connections)
    if (j.m_Point == point)
      if (SplineConnection* c = j.m_Connection.Get()) return c;
  return nullptr;
}

void Spline::AddConnection(int point, SplineConnection& connection) {
  // Adding the same pair again changes nothing, though different connections may share a point.
  for (const Junction& j : m_Connections)
    if (j.m_Point == point && j.m_Connection.Get() == &connection) return;
  m_Connections.push_back({point, Ref<SplineConnection>(&connection)});
}

void Spline::RemoveConnection(const SplineConnection& connection) {
  // Removes the connection from all points it was added at, and clears out entries whose reference
  // yields nothing.
  std::erase_if(m_Connections, [&](const Junction& j) {
    const SplineConnection* c = j.m_Connection.Get();
    return !c || c == &connection;
  });
}

}  // namespace Orvane::Engine
