#pragma once

namespace Orvane::Engine {

// Registers Spline, SplineConnection, SplineFollower and BezierPath with the component
// registry, so scenes can name them. Call once at start-up, before the first scene loads.
void RegisterSplineComponents();

}  // namespace Orvane::Engine
