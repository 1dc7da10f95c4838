/*
 * Advances an object along a spline by arc length and writes its transform. OnFrame turns speed
 * into a distance for Move, which consumes it piece by piece: up to the next junction, up to an
 * end, or to the target. Place then evaluates the curve at m_Distance and poses the object.
 * m_Distance is the shared state behind all of this; until something sets it, m_StartDistance
 * stands in. Signals are counted during the step and raised only after placement.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/spline/SplineConnection.h"
#include "engine/spline/SplineJunctionSelector.h"

namespace Orvane::Engine {

namespace {
// Wraps, turns and junctions a single step may run through before the rest is dropped: only a
// degenerate track (a junction ping-ponging between two points) comes near it.
constexpr int MAX_EVENTS_PER_STEP = 64;
}  // namespace

void SplineFollower::Describe(Schema<SplineFollower>& s) {
  s.Field("m_Spline", &SplineFollower::m_Spline);
  s.Field("m_FollowSpeed", &SplineFollower::m_FollowSpeed).Range(-1000, 1000);
  s.Field("m_Direction", &SplineFollower::m_Direction);
  s.Field("m_MotionOffset", &SplineFollower::m_MotionOffset).Range(-Math::MAX_COORDINATE, Math::MAX_COORDINATE);
  s.Field("m_StartDistance", &SplineFollower::m_StartDistance).Range(0, 1e9);
  s.Field("m_EndBehaviour", &SplineFollower::m_EndBehaviour);
  s.Field("m_JunctionSelector", &SplineFollower::m_JunctionSelector);
  s.Field("m_ApplyRotation", &SplineFollower::m_ApplyRotation);
  s.Method("Refresh", &SplineFollower::Refresh);
}

void SplineFollower::OnValidate(LoadIssues& issues) {
  if (!m_Spline) issues.Error("m_Spline", "a spline follower needs a spline to follow");
  // Move multiplies by the enum's number, so any other value would scale the step as well as steer
  // it.
  if (m_Direction != Spline::Direction::Forward && m_Direction != Spline::Direction::Backward)
    issues.Error("m_Direction",
                 "expected 1 (Forward) or -1 (Backward), got " + std::to_string(static_cast<int>(m_Direction)));
  const int end = static_cast<int>(m_EndBehaviour);
  if (end < 0 || end > 2)
    issues.Error("m_EndBehaviour", "expected 0 (Stop), 1 (Loop) or 2 (PingPong), got " + std::to_string(end));
}

void SplineFollower::OnStart() { Refresh(); }

void SplineFollower::OnFrame() { Move(m_FollowSpeed * Time::DeltaTime()); }

// Applies the start distance once. The setters raise the same flag, so a position chosen before
// OnStart survives its Refresh.
void SplineFollower::EnsureStarted() {
  if (m_DistanceSet) return;
  m_DistanceSet = true;
  m_Distance = m_StartDistance;
}

float SplineFollower::Distance() const { return static_cast<float>(m_DistanceSet ? m_Distance : m_StartDistance); }

double SplineFollower::Percent() const {
  const Spline* spline = m_Spline.Get();
  const double length = spline ? spline->Curve().Length() : 0.0;
  return length > 0.0 ? Distance() / length : 0.0;
}

void SplineFollower::SetDistance(float distance) {
  m_DistanceSet = true;
  m_Distance = distance;
  m_AtEnd = false;
  Place();
}

// Converts to arc length at once: 0.25 on a spline 40 units long stores 10. Without a spline the
// distance becomes 0.
void SplineFollower::SetPercent(double percent) {
  m_DistanceSet = true;
  m_AtEnd = false;
  const Spline* spline = m_Spline.Get();
  m_Distance = spline ? percent * spline->Curve().Length() : 0.0;
  Place();
}

void SplineFollower::SetDirection(Spline::Direction direction) { m_Direction = direction; }

// Clearing m_ReportedMissing lets Move log again if the new spline is unusable too.
// m_SplineChanged is not raised here, only for switches made in Move.
void SplineFollower::SetSpline(Spline* spline, float distance) {
  m_Spline = spline;
  m_ReportedMissing = false;
  SetDistance(distance);
}

void SplineFollower::Refresh() {
  EnsureStarted();
  Place();
}

SplineJunctionSelector* SplineFollower::Selector() const {
  if (SplineJunctionSelector* selector = m_JunctionSelector.Get()) return selector;
  return GetSceneObject().Get<SplineJunctionSelector>();
}

// Returning false leaves m_Spline and m_Distance untouched, and the caller carries on along the
// current spline.
bool SplineFollower::TakeJunction(const Spline& spline, int point) {
  const SplineConnection* connection = spline.ConnectionAt(point);
  SplineJunctionSelector* selector = connection ? Selector() : nullptr;
  if (!selector) return false;
  const SplineConnection::Link* link = selector->SelectConnectedControlPoint(*this, *connection, point);
  Spline* target = link ? link->m_Spline.Get() : nullptr;
  // A link back to the very point being passed counts as staying, so it is not reported as a
  // switch.
  if (!target || (target == &spline && link->m_Point == point)) return false;
  if (!target->IsValid()) {
    Log::Warning("SplineFollower on \"" + GetSceneObject().Path() + "\": the junction leads onto \"" +
                 target->GetSceneObject().Path() + "\", which has no curve; staying on the current spline");
    return false;
  }
  m_Spline = target;
  // OnValidate reports a bad index but does not correct it, so it is clamped to an existing point
  // here.
  m_Distance = target->Curve().DistanceAtParam(std::clamp(link->m_Point, 0, target->PointCount() - 1));
  return true;
}

void SplineFollower::Move(float distance) {
  EnsureStarted();
  Spline* spline = m_Spline.Get();
  if (!spline || !spline->IsValid()) {
    if (!m_ReportedMissing) {
      m_ReportedMissing = true;
      Log::Error("SplineFollower on \"" + GetSceneObject().Path() + "\" has " +
                 (spline ? "a spline without a curve" : "no spline") + " to follow; it stays where it is");
    }
    return;
  }
  // The sign of motion, not m_Direction, steers the loop: speed -5 going Backward gives a positive
  // motion. A selector calling SetDirection therefore affects the next Move, not the rest of this
  // one.
  double motion = static_cast<double>(distance) * static_cast<int>(m_Direction);
  m_Distance = spline->Curve().NormalizeDistance(m_Distance);
  int endArrivals = 0, switches = 0;
  bool restingAtEnd = false;
  for (int guard = 0; motion != 0.0 && guard < MAX_EVENTS_PER_STEP; ++guard) {
    // Read afresh each pass, since TakeJunction may have replaced m_Spline.
    Spline& current = *m_Spline.Get();
    const CubicCurve& curve = current.Curve();
    const double length = curve.Length();
    if (length <= 0.0) break;
    const bool forward = motion > 0.0;
    const double target = m_Distance + motion;
    const double boundary = forward ? length : 0.0;
    const double reach = forward ? std::min(target, boundary) : std::max(target, boundary);

    // The first junction strictly after where this step starts, up to where it can reach.
    int junctionPoint = -1;
    double junctionDistance = 0.0;
    for (const Spline::Junction& j : current.Connections()) {
      if (!j.m_Connection) continue;
      double d = curve.DistanceAtParam(j.m_Point);
      // On a closed spline the first point is also where a forward lap ends.
      if (forward && curve.IsClosed() && j.m_Point == 0) d = length;
      // The strict comparison with m_Distance leaves out the point just handled; otherwise a
      // declined junction would be found again on every pass.
      const bool ahead = forward ? d > m_Distance && d <= reach : d < m_Distance && d >= reach;
      // Connections are not assumed to be sorted. From 2 with motion 6, junctions at 7 and 5 are
      // both ahead, and 5 wins.
      const bool nearer = junctionPoint < 0 || (forward ? d < junctionDistance : d > junctionDistance);
      if (ahead && nearer) junctionPoint = j.m_Point, junctionDistance = d;
    }
    if (junctionPoint >= 0) {
      // Continuing that example, 5 - 2 = 3 is used up and 3 remains. Backward, both the difference
      // and motion are negative, so the same line shrinks the step.
      motion -= junctionDistance - m_Distance;
      m_Distance = junctionDistance;
      if (TakeJunction(current, junctionPoint)) ++switches;
      continue;
    }
    // Reaching an end is an arrival even when rounding leaves the step a hair short of it.
    const double slack = 1e-6 * std::max(1.0, length);
    if (forward ? target < boundary - slack : target > boundary + slack) {
      m_Distance = target;
      motion = 0.0;
      break;
    }
    // Keeps what lies beyond the end: at 9 on a length of 10, a motion of 3 leaves 2. The max and
    // min stop a step that ended within the slack from changing sign.
    motion = forward ? std::max(0.0, target - boundary) : std::min(0.0, target - boundary);
    m_Distance = boundary;
    // A closed spline has no end: the lap carries on from the other side of the seam.
    if (curve.IsClosed()) {
      m_Distance = forward ? 0.0 : length;
      continue;
    }
    switch (m_EndBehaviour) {
      case SplineEndBehaviour::Loop:
        m_Distance = forward ? 0.0 : length;
        ++endArrivals;
        break;
      case SplineEndBehaviour::PingPong:
        m_Direction =
            m_Direction == Spline::Direction::Forward ? Spline::Direction::Backward : Spline::Direction::Forward;
        // Both the remainder and m_Direction flip, so this step and later ones agree. The 2 left
        // over at 10 becomes -2 and ends at 8.
        motion = -motion;
        ++endArrivals;
        break;
      case SplineEndBehaviour::Stop:
      default:
        motion = 0.0;
        restingAtEnd = true;
        // A stopped follower runs into the end again each frame; m_AtEnd from the previous step
        // keeps that from counting as a new arrival.
        if (!m_AtEnd) ++endArrivals;
        break;
    }
  }
  // A zero step never enters the loop and proves nothing, so it must not clear the resting state.
  if (distance != 0.0f) m_AtEnd = restingAtEnd;
  Place();
  // Listeners run last, on a settled follower; they may move it again or destroy it.
  Ref<SplineFollower> self(this);
  // The counts are locals, so a listener that calls Move raises that step's signals without
  // disturbing these. Testing self before each call ends the loop once the follower is destroyed.
  for (int i = 0; i < switches && self; ++i) m_SplineChanged.Raise(*this);
  for (int i = 0; i < endArrivals && self; ++i) m_EndReached.Raise(*this);
}

void SplineFollower::Place() {
  Spline* spline = m_Spline.Get();
  if (!spline) return;
  const CubicCurve& curve = spline->Curve();
  // Stored back so that later steps start from the normalized distance, including after a setter
  // or a change to the curve.
  m_Distance = curve.NormalizeDistance(m_Distance);
  const double length = curve.Length();
  // A curve without length is sampled at its start instead of dividing by zero.
  m_Result = spline->Evaluate(length > 0.0 ? m_Distance / length : 0.0);
  const Vector3 position = m_Result.position + m_Result.Right() * m_MotionOffset.x + m_Result.up * m_MotionOffset.y;
  Transform& transform = GetTransform();
  if (m_ApplyRotation)
    transform.SetPositionAndRotation(position, m_Result.Rotation());
  else
    transform.SetPosition(position);
}

}  // namespace Orvane::Engine
