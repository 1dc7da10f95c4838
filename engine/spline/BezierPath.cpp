/*
 * Turns anchors and their handles into a world-space CubicCurve and answers queries by distance
 * along it. Curve queries go through EnsureCurrent first, which rebuilds the cached curve when the
 * path is marked dirty or the transform's version has moved. MapDistance then folds the asked
 * distance into the curve's length by the end mode, and CubicCurve turns that into a parameter and
 * a point or tangent. With fewer than two anchors the curve stays empty and queries give fixed
 * fallbacks.
 */
#include "engine/spline/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/spline/Spline.h"

namespace Orvane::Engine {

void BezierPath::Anchor::Describe(Schema<Anchor>& s) {
  s.Field("m_Position", &Anchor::m_Position).Range(-Math::MAX_COORDINATE, Math::MAX_COORDINATE);
  s.Field("m_InHandle", &Anchor::m_InHandle).Range(-Math::MAX_COORDINATE, Math::MAX_COORDINATE);
  s.Field("m_OutHandle", &Anchor::m_OutHandle).Range(-Math::MAX_COORDINATE, Math::MAX_COORDINATE);
}

void BezierPath::Describe(Schema<BezierPath>& s) {
  s.Field("m_Anchors", &BezierPath::m_Anchors).MaxCount(Spline::MAX_POINTS);
  s.Field("m_Loop", &BezierPath::m_Loop);
}

void BezierPath::OnValidate(LoadIssues& issues) {
  if (m_Anchors.size() < 2)
    issues.Error("m_Anchors", "a Bezier path needs at least two anchors, got " + std::to_string(m_Anchors.size()));
}

void BezierPath::EnsureCurrent() const {
  const Transform& transform = GetTransform();
  if (!m_Dirty && transform.Version() == m_BuiltVersion) return;
  // Cleared before the validity check, so an invalid path is not looked at again until it is
  // marked dirty or its transform changes.
  m_Dirty = false;
  m_BuiltVersion = transform.Version();
  if (!IsValid()) {
    m_Curve.Clear();
    if (!m_ReportedInvalid) {
      m_ReportedInvalid = true;
      Log::Error("BezierPath on \"" + GetSceneObject().Path() + "\" has " + std::to_string(m_Anchors.size()) +
                 " anchor(s); at least two are needed, so it reads as a single point");
    }
    return;
  }
  auto world = [&](const Vector3& local) { return transform.TransformPoint(local); };
  std::vector<CubicCurve::Segment> segments;
  const size_t n = m_Anchors.size();
  // An open path has one segment fewer than anchors, a looped one as many: 4 anchors give 3 or 4.
  // IsValid has made sure that n - 1 cannot wrap below zero.
  for (size_t i = 0; i < (m_Loop ? n : n - 1); ++i) {
    const Anchor& a = m_Anchors[i];
    const Anchor& b = m_Anchors[(i + 1) % n];
    // Handles are added to their anchor in local space and the sum is transformed, because
    // TransformPoint on a bare offset would add the object's position to it.
    segments.push_back(CubicCurve::Segment::Bezier(world(a.m_Position), world(a.m_Position + a.m_OutHandle),
                                                   world(b.m_Position + b.m_InHandle), world(b.m_Position)));
  }
  m_Curve.Build(std::move(segments), m_Loop);
}

const CubicCurve& BezierPath::Curve() const {
  EnsureCurrent();
  return m_Curve;
}

float BezierPath::Length() const { return static_cast<float>(Curve().Length()); }

// Reads m_Curve as it stands, so callers run EnsureCurrent first.
double BezierPath::MapDistance(float distance, PathEndMode end) const {
  const double length = m_Curve.Length();
  if (length <= 0.0) return 0.0;
  const double d = distance;
  switch (end) {
    case PathEndMode::Stop:
      return std::clamp(d, 0.0, length);
    case PathEndMode::Reverse: {
      // The period is there and back. With length 10, distance 13 gives 7, and -3 becomes 17,
      // which gives 3.
      double m = std::fmod(d, 2.0 * length);
      if (m < 0.0) m += 2.0 * length;
      return m <= length ? m : 2.0 * length - m;
    }
    case PathEndMode::Loop:
    default: {
      // With length 10, distance 13 gives 3, -3 gives 7 and 20 gives 10.
      double m = std::fmod(d, length);
      if (m < 0.0) m += length;
      // The end itself belongs to the lap that reaches it: the length gives the last point.
      return m == 0.0 && d > 0.0 ? length : m;
    }
  }
}

Vector3 BezierPath::PointAtDistance(float distance, PathEndMode end) const {
  EnsureCurrent();
  if (m_Curve.Empty())
    return m_Anchors.empty() ? GetTransform().Position() : GetTransform().TransformPoint(m_Anchors[0].m_Position);
  return m_Curve.Position(m_Curve.ParamAtDistance(MapDistance(distance, end)));
}

Vector3 BezierPath::DirectionAtDistance(float distance, PathEndMode end) const {
  EnsureCurrent();
  if (m_Curve.Empty()) return GetTransform().Forward();
  const double d = MapDistance(distance, end);
  Vector3 direction = m_Curve.Direction(m_Curve.ParamAtDistance(d));
  // On the way back of a ping-pong, more distance means going the other way along the path.
  if (end == PathEndMode::Reverse && m_Curve.Length() > 0.0) {
    // MapDistance's result no longer tells which leg it came from, so the fold is done again here.
    // With length 10, distance 13 is on the way back and the tangent is negated; at exactly 10 it
    // still points forward.
    double m = std::fmod(static_cast<double>(distance), 2.0 * m_Curve.Length());
    if (m < 0.0) m += 2.0 * m_Curve.Length();
    if (m > m_Curve.Length()) direction = -direction;
  }
  return direction;
}

Quaternion BezierPath::RotationAtDistance(float distance, PathEndMode end) const {
  return Math::LookRotation(DirectionAtDistance(distance, end), GetTransform().Up());
}

float BezierPath::ClosestDistance(const Vector3& worldPoint) const {
  const CubicCurve& curve = Curve();
  if (curve.Empty()) return 0.0f;
  return static_cast<float>(curve.DistanceAtParam(curve.NearestParam(worldPoint)));
}

}  // namespace Orvane::Engine
