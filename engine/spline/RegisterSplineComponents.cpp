/*
 * Ties the type names used in scene data to the four spline component classes; a name here must
 * match the one that scenes write.
 */
#include "engine/spline/RegisterSplineComponents.h"

#include "engine/assets/RegisterComponent.h"
#include "engine/spline/BezierPath.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineConnection.h"
#include "engine/spline/SplineFollower.h"

namespace Orvane::Engine {

void RegisterSplineComponents() {
  RegisterComponent<Spline>("Spline");
  RegisterComponent<SplineConnection>("SplineConnection");
  RegisterComponent<SplineFollower>("SplineFollower");
  RegisterComponent<BezierPath>("BezierPath");
}

}  // namespace Orvane::Engine
