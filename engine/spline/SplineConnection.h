#pragma once

#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {

class Spline;

// A junction: control points of several splines that meet. While enabled it is listed in each
// linked spline's Connections(), which is where a SplineFollower finds it when it passes one
// of those points; the follower's SplineJunctionSelector then picks the way on.
//
// Scene data: {"type": "SplineConnection", "m_Links": [{"m_Spline": {"ref": "Main", "component":
// "Spline"}, "m_Point": 3}, {"m_Spline": {"ref": "Branch", "component": "Spline"}, "m_Point": 0}]}
class SplineConnection : public Component {
 public:
  struct Link {
    Ref<Spline> m_Spline;
    // Control point index on m_Spline.
    int m_Point = 0;
    static void Describe(Schema<Link>& s);
  };

  // At least two links, each naming an existing control point.
  std::vector<Link> m_Links;

  static void Describe(Schema<SplineConnection>& s);
  void OnValidate(LoadIssues& issues) override;
  void OnEnable() override;
  void OnDisable() override;

  // The link of `spline`'s control point `point`, or nullptr when this connection has none.
  const Link* FindLink(const Spline& spline, int point) const;
  // Call after changing m_Links while enabled, so the splines' lists follow.
  void Relink();

 private:
  void Register();
  void Unregister();
  // The splines this connection put itself on, so it can leave them even after m_Links changed.
  std::vector<Ref<Spline>> m_Registered;
};

}  // namespace Orvane::Engine
