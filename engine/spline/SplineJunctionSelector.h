#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/spline/SplineConnection.h"

namespace Orvane::Engine {

class SplineFollower;

// Decides where a SplineFollower goes at a junction. A follower asks its selector (its
// m_JunctionSelector, else one on its own object) each time it passes a control point that has
// a connection. Games derive from this; the base has no fields of its own.
class SplineJunctionSelector : public Component {
 public:
  // The link to continue on (the follower moves to that link's spline and control point, keeping
  // its direction and the distance left of this frame's step), or nullptr to stay on the
  // current spline. May change the follower (SetDirection, SetFollowSpeed) before returning.
  virtual const SplineConnection::Link* SelectConnectedControlPoint(SplineFollower& follower,
                                                                    const SplineConnection& connection,
                                                                    int currentControlPoint) = 0;

  static void Describe(Schema<SplineJunctionSelector>&) {}
};

}  // namespace Orvane::Engine
