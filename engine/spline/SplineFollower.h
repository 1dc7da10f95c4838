#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineSample.h"

namespace Orvane::Engine {

class SplineJunctionSelector;

using FollowDirection = Spline::Direction;

// What a follower does when it reaches the end of an open spline (a closed one has no end).
enum class SplineEndBehaviour : int32_t {
  // Stays at the end; its speed is left as it is, so reversing the direction sets off again.
  Stop = 0,
  // Jumps back to the other end and carries on with the rest of the step.
  Loop = 1,
  // Turns back: the direction flips and the rest of the step is run the other way.
  PingPong = 2,
};

// Moves its object along a spline at a speed in world units per second (exact: the step is
// arc length), in OnFrame with the scaled frame time. Disabling the component freezes it.
//
// Each frame the object is placed at sample.position + right * m_MotionOffset.x +
// up * m_MotionOffset.y and turned to the sample's rotation. Going Backward it still faces the
// track's +forward: the squad runs backwards without turning round (turn a child object if a
// model should face the way it goes).
//
// Junctions: each control point passed during a step that has a connection is offered to the
// junction selector, which may switch the follower onto another spline; the rest of the step is
// run there. A point the follower starts a step on does not count as passed, so a follower
// that has just switched is not offered the same junction again.
class SplineFollower : public Component {
 public:
  Ref<Spline> m_Spline;
  // World units per second; may be 0. A negative speed moves against m_Direction.
  float m_FollowSpeed = 0.0f;
  Spline::Direction m_Direction = Spline::Direction::Forward;
  // Offset from the centre line in the sample's frame: x along right, y along up.
  Vector2 m_MotionOffset{0.0f};
  // Where the follower starts, in world units from the start of the spline.
  float m_StartDistance = 0.0f;
  SplineEndBehaviour m_EndBehaviour = SplineEndBehaviour::Stop;
  // Optional; when empty, a selector on this object is used if there is one.
  Ref<SplineJunctionSelector> m_JunctionSelector;
  // Whether the object is turned to the track; off, only its position follows.
  bool m_ApplyRotation = true;

  static void Describe(Schema<SplineFollower>& s);
  void OnValidate(LoadIssues& issues) override;
  // Places the object at m_StartDistance (unless SetDistance or SetPercent came first).
  void OnStart() override;
  void OnFrame() override;

  // Puts the follower at once at `distance` world units from the start and places the object.
  void SetDistance(float distance);
  float Distance() const;
  void SetPercent(double percent);
  double Percent() const;
  float FollowSpeed() const { return m_FollowSpeed; }
  void SetFollowSpeed(float speed) { m_FollowSpeed = speed; }
  Spline::Direction Direction() const { return m_Direction; }
  void SetDirection(Spline::Direction direction);
  Spline* GetSpline() const { return m_Spline.Get(); }
  // Moves the follower onto `spline` at `distance` and places the object.
  void SetSpline(Spline* spline, float distance);

  // Moves `distance` world units the way the follower is going now (negative: the other way),
  // with junctions and the end behaviour, then places the object. OnFrame calls this with
  // speed x dt; games may call it for jumps and knock-backs.
  void Move(float distance);
  // Re-evaluates the spline at the current distance and places the object (after the spline or
  // the offset changed between frames).
  void Refresh();

  // The sample at the current distance, without the motion offset.
  const SplineSample& Result() const { return m_Result; }
  // Resting at an end with Stop (until the direction, the distance or the spline changes).
  bool IsAtEnd() const { return m_AtEnd; }

  // Raised once each time the follower arrives at an end of an open spline: with Stop when it
  // comes to rest there, with Loop and PingPong each time it wraps or turns.
  Signal<SplineFollower&>& OnEndReached() { return m_EndReached; }
  // Raised after a junction moved the follower onto another spline.
  Signal<SplineFollower&>& OnSplineChanged() { return m_SplineChanged; }

 private:
  void EnsureStarted();
  void Place();
  SplineJunctionSelector* Selector() const;
  // Runs one junction, if the selector switches; true when the follower moved to another spline.
  bool TakeJunction(const Spline& spline, int point);

  double m_Distance = 0.0;
  SplineSample m_Result;
  bool m_DistanceSet = false;
  bool m_AtEnd = false;
  bool m_ReportedMissing = false;
  Signal<SplineFollower&> m_EndReached;
  Signal<SplineFollower&> m_SplineChanged;
};

}  // namespace Orvane::Engine
