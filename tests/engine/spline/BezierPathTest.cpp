#include <gtest/gtest.h>

#include <cmath>

#include "engine/spline/BezierPath.h"
#include "tests/engine/spline/SplineTestSupport.h"

using namespace Orvane::Engine;
using Orvane::Testing::Near;
using Orvane::Testing::SplineFixture;

namespace {

class BezierPathTest : public SplineFixture {
 protected:
  BezierPath* MakePath(std::vector<BezierPath::Anchor> anchors, bool loop) {
    auto* path = SceneObject::Create("Path", &TestScene())->AddComponent<BezierPath>();
    path->m_Anchors = std::move(anchors);
    path->m_Loop = loop;
    path->MarkDirty();
    return path;
  }
  // A circle of `radius` about the origin in the x-z plane, from four quarter arcs.
  BezierPath* MakeCircle(float radius) {
    const float h = radius * 0.5522847f;  // the handle length that best fits a quarter circle
    return MakePath({{{radius, 0, 0}, {0, 0, -h}, {0, 0, h}},
                     {{0, 0, radius}, {h, 0, 0}, {-h, 0, 0}},
                     {{-radius, 0, 0}, {0, 0, h}, {0, 0, -h}},
                     {{0, 0, -radius}, {-h, 0, 0}, {h, 0, 0}}},
                    true);
  }
};

TEST_F(BezierPathTest, PointAtDistanceLoopsAtTheEnd) {
  // Straight along +z, handles at thirds: distance d is the point (0, 0, d).
  BezierPath* path =
      MakePath({{{0, 0, 0}, {0, 0, 0}, {0, 0, 10.0f / 3}}, {{0, 0, 10}, {0, 0, -10.0f / 3}, {0, 0, 0}}}, false);
  ASSERT_NEAR(path->Length(), 10.0f, 1e-4f);
  struct Case {
    float distance;
    PathEndMode end;
    float z;
  };
  const Case cases[] = {
      {4, PathEndMode::Loop, 4},     {10, PathEndMode::Loop, 10}, {13, PathEndMode::Loop, 3},
      {-2, PathEndMode::Loop, 8},    {24, PathEndMode::Loop, 4},  {13, PathEndMode::Reverse, 7},
      {-2, PathEndMode::Reverse, 2}, {13, PathEndMode::Stop, 10}, {-2, PathEndMode::Stop, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " mode " << static_cast<int>(c.end));
    EXPECT_TRUE(Near(path->PointAtDistance(c.distance, c.end), {0, 0, c.z}, 1e-4f));
  }
  EXPECT_TRUE(Near(path->DirectionAtDistance(13, PathEndMode::Reverse), {0, 0, -1}, 1e-4f));
}

TEST_F(BezierPathTest, LoopedCircleWrapsAndStaysOnTheCircle) {
  BezierPath* path = MakeCircle(10.0f);
  const float length = path->Length();
  EXPECT_NEAR(length, 2.0f * Math::PI * 10.0f, 0.02f);
  for (float d = 0.0f; d < length; d += 1.7f) {
    SCOPED_TRACE(d);
    const Vector3 p = path->PointAtDistance(d);
    EXPECT_NEAR(glm::length(p), 10.0f, 0.003f);
    EXPECT_TRUE(Near(path->PointAtDistance(d + length), p, 1e-3f));
    EXPECT_TRUE(Near(path->PointAtDistance(d - 2 * length), p, 1e-3f));
    // Tangent to the circle, going round from +x towards +z.
    const Vector3 dir = path->DirectionAtDistance(d);
    EXPECT_NEAR(glm::dot(dir, p / 10.0f), 0.0f, 2e-3f);
    EXPECT_LT(glm::cross(p, dir).y, 0.0f);
    // Nearest point from outside the circle; at the seam either end of the lap is right.
    const float gap = std::fabs(path->ClosestDistance(p * 1.2f) - d);
    EXPECT_LT(std::min(gap, length - gap), 1e-2f);
  }
}

TEST_F(BezierPathTest, DistanceIsArcLengthEvenWithLopsidedHandles) {
  // A long out handle and a short in handle: the curve parameter races, then crawls.
  BezierPath* path = MakePath({{{0, 0, 0}, {0, 0, 0}, {12, 0, 12}}, {{0, 0, 30}, {0, 0, -2.5f}, {0, 0, 0}}}, false);
  const int steps = 500;
  const float step = path->Length() / steps;
  for (int i = 0; i < steps; ++i)
    ASSERT_NEAR(glm::length(path->PointAtDistance((i + 1) * step, PathEndMode::Stop) -
                            path->PointAtDistance(i * step, PathEndMode::Stop)),
                step, step * 2e-3f)
        << i;
}

}  // namespace
