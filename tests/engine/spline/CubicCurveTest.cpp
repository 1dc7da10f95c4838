#include <gtest/gtest.h>

#include <cmath>

#include "engine/spline/CubicCurve.h"

using namespace Orvane::Engine;

namespace {

// Arc length of y = x^2 from 0 to x.
double ParabolaLength(double x) { return 0.5 * x * std::sqrt(1 + 4 * x * x) + 0.25 * std::asinh(2 * x); }

// Two segments of the parabola y = x^2, x in [0, 1] and [1, 2], whose lengths are known exactly.
CubicCurve Parabola() {
  CubicCurve curve;
  auto piece = [](float x0) {
    // (x0 + t, (x0 + t)^2) = (t + x0, t^2 + 2 x0 t + x0^2)
    return CubicCurve::Segment{Vector3(0.0f), Vector3(0, 1, 0), Vector3(1, 2 * x0, 0), Vector3(x0, x0 * x0, 0)};
  };
  curve.Build({piece(0), piece(1)}, false);
  return curve;
}

TEST(CubicCurveTest, ArcLengthMatchesTheAnalyticLengthBothWays) {
  const CubicCurve curve = Parabola();
  EXPECT_NEAR(curve.Length(), ParabolaLength(2.0), 1e-5);
  for (double u : {0.0, 0.013, 0.25, 0.5, 0.97, 1.0, 1.5, 1.999, 2.0}) {
    SCOPED_TRACE(u);
    const double expected = ParabolaLength(u);
    EXPECT_NEAR(curve.DistanceAtParam(u), expected, 1e-5);
    EXPECT_NEAR(curve.ParamAtDistance(expected), u, 1e-5);
  }
}

TEST(CubicCurveTest, OpenCurvesClampAndClosedCurvesWrap) {
  CubicCurve open = Parabola();
  EXPECT_EQ(open.ParamAtDistance(-3.0), 0.0);
  EXPECT_NEAR(open.ParamAtDistance(open.Length() + 3.0), 2.0, 1e-9);

  // A square loop of straight segments: the distance wraps round the lap.
  const Vector3 corners[4] = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
  std::vector<CubicCurve::Segment> sides;
  for (int i = 0; i < 4; ++i)
    sides.push_back(CubicCurve::Segment::Hermite(corners[i], corners[(i + 1) % 4] - corners[i], corners[(i + 1) % 4],
                                                 corners[(i + 1) % 4] - corners[i]));
  CubicCurve loop;
  loop.Build(sides, true);
  EXPECT_NEAR(loop.Length(), 40.0, 1e-4);
  EXPECT_NEAR(glm::length(loop.Position(loop.ParamAtDistance(45.0)) - Vector3(0, 0, 5)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(loop.Position(loop.ParamAtDistance(-5.0)) - Vector3(5, 0, 0)), 0.0f, 1e-4f);
}

}  // namespace
