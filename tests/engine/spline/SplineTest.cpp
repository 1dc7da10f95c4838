/*
 * Checks the geometry of Spline: that percent means a share of the world length, that projecting a
 * point undoes evaluating one, and that the frame of forward, right and up stays consistent round
 * bends, rolls and loops. Each test builds a spline from control points and queries it directly,
 * with no frames run. Fields changed after building need MarkDirty before the next query, while a
 * moved, turned or scaled transform shows in the results without it. Expected values come from
 * shapes simple enough to work out by hand, or from brute force sampling.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/core/Math.h"
#include "engine/spline/Spline.h"
#include "tests/engine/spline/SplineTestSupport.h"

using namespace Orvane::Engine;
using Orvane::Testing::Near;
using Orvane::Testing::SplineFixture;

namespace {

using SplineTest = SplineFixture;

TEST_F(SplineTest, EqualPercentStepsAreEqualWorldSteps) {
  Spline* spline = MakeSpline(BentTrack());
  const int steps = 2000;
  const double expected = spline->Length() / steps;
  Vector3 previous = spline->EvaluatePosition(0.0);
  // The start values lie outside any real step, so the first one replaces both.
  double shortest = 1e9, longest = 0.0;
  for (int i = 1; i <= steps; ++i) {
    const Vector3 p = spline->EvaluatePosition(static_cast<double>(i) / steps);
    const double step = glm::length(p - previous);
    shortest = std::min(shortest, step), longest = std::max(longest, step);
    previous = p;
  }
  // The average step would look right even if the curve ran fast in one place and slow in another,
  // so the two extremes are checked instead.
  EXPECT_NEAR(shortest / expected, 1.0, 1e-3);
  EXPECT_NEAR(longest / expected, 1.0, 1e-3);
}

TEST_F(SplineTest, DistanceAndPercentRoundTrip) {
  Spline* spline = MakeSpline(BentTrack());
  const float length = spline->Length();
  // The list takes in both ends and a distance just short of the end, where a search through
  // lengths is most likely to slip.
  for (float distance : {0.0f, 0.5f, 3.9f, 17.25f, 50.0f, length - 0.01f, length}) {
    SCOPED_TRACE(distance);
    const double percent = spline->PercentAtDistance(distance);
    EXPECT_NEAR(spline->DistanceAtPercent(percent), distance, 1e-4);
    EXPECT_TRUE(Near(spline->EvaluateAtDistance(distance).position, spline->EvaluatePosition(percent), 1e-4f));
    EXPECT_NEAR(spline->Evaluate(percent).percent, percent, 1e-9);
  }
}

TEST_F(SplineTest, CurvePassesThroughEveryControlPoint) {
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    Spline* spline = MakeSpline(BentTrack(), closed);
    for (int i = 0; i < spline->PointCount(); ++i)
      EXPECT_TRUE(Near(spline->EvaluatePosition(spline->PercentOfPoint(i)), spline->m_Points[i], 1e-3f)) << i;
    EXPECT_EQ(spline->PercentOfPoint(0), 0.0);
    // A closed spline has one more segment, from the last point back to the first, so its last
    // point lies before 1. On an open one the last point is the end itself.
    EXPECT_EQ(spline->PercentOfPoint(spline->PointCount() - 1) == 1.0, !closed);
  }
}

TEST_F(SplineTest, TravelClampsOnOpenSplinesAndWrapsOnClosedOnes) {
  struct Case {
    bool closed;
    double from;
    float lengths;  // distance as a share of the length
    int direction;
    double expected;
  };
  // From 0.9, going 0.2 further gives 1.1: an open spline stops at 1 and a closed one comes round
  // to 0.1. The last case makes more than two laps: 0.5 + 2.25 = 2.75, which leaves 0.75.
  const Case cases[] = {
      {false, 0.9, 0.2f, 1, 1.0}, {false, 0.1, 0.2f, -1, 0.0}, {false, 0.5, 0.25f, -1, 0.25},
      {true, 0.9, 0.2f, 1, 0.1},  {true, 0.1, 0.2f, -1, 0.9},  {true, 0.5, 2.25f, 1, 0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.closed ? "closed" : "open") << " from " << c.from << " by " << c.lengths
                                    << " x " << c.direction);
    Spline* spline = MakeSpline(BentTrack(), c.closed);
    // Travel takes a world distance and no sign of its own, so the share is scaled by the length
    // and the direction is passed apart.
    EXPECT_NEAR(spline->Travel(c.from, c.lengths * spline->Length(), c.direction), c.expected, 1e-6);
  }
}

TEST_F(SplineTest, ProjectFindsTheNearestPointOfABentTrack) {
  Spline* spline = MakeSpline(BentTrack());
  // Brute force over a dense sampling is the reference.
  std::vector<Vector3> dense;
  for (int i = 0; i <= 20000; ++i) dense.push_back(spline->EvaluatePosition(i / 20000.0));
  // The fixed seed gives the same points on each run, so a failing point number can be tried
  // again.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-25.0f, 25.0f), z(-10.0f, 100.0f), y(-3.0f, 3.0f);
  for (int i = 0; i < 150; ++i) {
    const Vector3 point(x(random), y(random), z(random));
    SplineSample sample;
    const double percent = spline->Project(point, &sample);
    float best = 1e9f;
    for (const Vector3& d : dense) best = std::min(best, glm::length(d - point));
    // Only an upper bound is needed, as the sampling can miss the true nearest point but never
    // beat it. Distances are compared and not percents, because two places on a bent track may be
    // equally near.
    ASSERT_LE(glm::length(sample.position - point), best + 1e-3f) << "point " << i;
    EXPECT_TRUE(Near(sample.position, spline->EvaluatePosition(percent), 1e-3f));
  }
}

TEST_F(SplineTest, ProjectInvertsASidewaysOffset) {
  // Bends gentle enough that every offset below is closer to its own sample than to any other.
  Spline* spline = MakeSpline({{0, 0, 0}, {0, 0, 20}, {10, 0, 40}, {10, 0, 60}, {-5, 0, 80}});
  for (double percent : {0.0, 0.1, 0.33, 0.5, 0.72, 0.95, 1.0}) {
    const SplineSample s = spline->Evaluate(percent);
    for (float offset : {-1.5f, 0.0f, 2.0f}) {
      SCOPED_TRACE(testing::Message() << percent << " offset " << offset);
      // The offsets lie at right angles to the track, so they change how far the point is from it
      // but not which sample is nearest. This must hold at both ends too.
      EXPECT_NEAR(spline->Project(s.position + s.Right() * offset + s.up * 0.5f), percent, 1e-5);
    }
  }
}

TEST_F(SplineTest, FrameAtABendKeepsPlusXToTheRight) {
  // Straight ahead along +z, then a right turn until heading along +x.
  Spline* spline = MakeSpline({{0, 0, 0}, {0, 0, 20}, {10, 0, 27}, {20, 0, 30}, {40, 0, 30}});
  struct Case {
    double percent;
    Vector3 forward, right;
  };
  // Right is up crossed with forward: with up +y, heading +z gives right +x, and heading +x gives
  // right -z.
  const Case cases[] = {{0.0, {0, 0, 1}, {1, 0, 0}}, {1.0, {1, 0, 0}, {0, 0, -1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    const SplineSample s = spline->Evaluate(c.percent);
    EXPECT_TRUE(Near(s.forward, c.forward, 1e-3f));
    EXPECT_TRUE(Near(s.Right(), c.right, 1e-3f));
    EXPECT_TRUE(Near(s.up, {0, 1, 0}, 1e-3f));
  }
  // All along, the rotation carries the engine's axes onto the sample's frame.
  for (double percent = 0.0; percent <= 1.0; percent += 0.05) {
    SCOPED_TRACE(percent);
    const SplineSample s = spline->Evaluate(percent);
    const Quaternion q = s.Rotation();
    EXPECT_TRUE(Near(q * Vector3(0, 0, 1), s.forward, 1e-4f));
    EXPECT_TRUE(Near(q * Vector3(1, 0, 0), s.Right(), 1e-4f));
    EXPECT_TRUE(Near(q * Vector3(0, 1, 0), s.up, 1e-4f));
  }
}

TEST_F(SplineTest, RollTipsUpTowardsTheLeft) {
  Spline* spline = MakeSpline({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
  // One roll in degrees for each control point. Heading +z, a roll of 90 takes up from +y over to
  // -x, which is the left side.
  spline->m_Rolls = {90.0f, 90.0f, 90.0f};
  spline->MarkDirty();
  EXPECT_TRUE(Near(spline->Evaluate(0.5).up, {-1, 0, 0}, 1e-4f));
  spline->m_Rolls = {0.0f, 0.0f, 90.0f};
  spline->MarkDirty();
  EXPECT_TRUE(Near(spline->Evaluate(0.0).up, {0, 1, 0}, 1e-4f));
  // The middle point lies at 0.5, so 0.75 is between a roll of 0 and one of 90. Up must have begun
  // to lean left without having reached it, so both parts are checked by sign only.
  const Vector3 middle = spline->Evaluate(0.75).up;
  EXPECT_LT(middle.x, 0.0f);
  EXPECT_GT(middle.y, 0.0f);
}

TEST_F(SplineTest, PropagatedFrameTurnsThroughAVerticalLoopWithoutFlipping) {
  // A loop in the y-z plane, entered heading +z with up +y; its centre is at (0, 10, 0).
  const float radius = 10.0f;
  std::vector<Vector3> points;
  // Sixteen points go once round from the bottom, and the first is not repeated at the end because
  // the spline is closed.
  for (int i = 0; i < 16; ++i) {
    const float a = i * 2.0f * Math::PI / 16;
    points.push_back({0, radius - radius * std::cos(a), radius * std::sin(a)});
  }
  Spline* spline = MakeSpline(points, true);
  spline->m_UpMode = SplineUpMode::Propagated;
  spline->MarkDirty();
  // Four samples fall on each of the 16 segments. 1.0 is left out, being the same place as 0 on a
  // closed spline.
  for (double percent = 0.0; percent < 1.0; percent += 1.0 / 64) {
    SCOPED_TRACE(percent);
    const SplineSample s = spline->Evaluate(percent);
    // Right never turns, and up keeps pointing into the loop (world up would flip at the top).
    EXPECT_TRUE(Near(s.Right(), {1, 0, 0}, 1e-3f));
    // Both vectors have length 1, so the product is the cosine of the angle between them, and
    // 0.999 allows about 2.5 degrees.
    EXPECT_GT(glm::dot(s.up, glm::normalize(Vector3(0, radius, 0) - s.position)), 0.999f);
  }
}

TEST_F(SplineTest, WorldResultsFollowTheTransform) {
  Spline* spline = MakeSpline({{0, 0, 0}, {0, 0, 10}, {5, 0, 20}});
  // Length and end are taken while the transform still changes nothing, so they stand for the
  // spline's local values below.
  const float length = spline->Length();
  const Vector3 end = spline->EvaluatePosition(1.0);
  Transform& t = spline->GetTransform();
  t.SetLocalPosition({3, 1, 0});
  EXPECT_TRUE(Near(spline->EvaluatePosition(1.0), end + Vector3(3, 1, 0), 1e-4f));
  t.SetLocalEulerAngles({0, 90, 0});
  t.SetLocalScale(Vector3(2.0f));
  // A quarter turn about y takes +z to +x; the scale doubles every distance.
  EXPECT_TRUE(Near(spline->Evaluate(0.0).forward, {1, 0, 0}, 1e-4f));
  // The turn takes (x, 0, z) to (z, 0, -x). The end (5, 0, 20) becomes (20, 0, -5), doubles to
  // (40, 0, -10) and moves to (43, 1, -10). In the same way point 1 goes from (0, 0, 10) to (20,
  // 0, 0) and on to (23, 1, 0).
  EXPECT_TRUE(Near(spline->EvaluatePosition(1.0), Vector3(3, 1, 0) + 2.0f * Vector3(end.z, 0, -end.x), 1e-3f));
  EXPECT_NEAR(spline->Length(), 2.0f * length, 1e-3f);
  EXPECT_TRUE(Near(spline->PointPosition(1), {23, 1, 0}, 1e-4f));
  EXPECT_NEAR(spline->Project(spline->PointPosition(1)), spline->PercentOfPoint(1), 1e-5);
}

// With a single point there is no curve, yet queries must still answer: the length is 0,
// evaluating gives the point moved by the transform, (11, 2, 3), and Project and Travel both give
// 0 whatever they are passed here.
TEST_F(SplineTest, TooFewPointsReadAsOnePointWithOneLogLine) {
  Spline* spline = MakeSpline({{1, 2, 3}});
  spline->GetTransform().SetLocalPosition({10, 0, 0});
  EXPECT_EQ(spline->Length(), 0.0f);
  EXPECT_TRUE(Near(spline->Evaluate(0.5).position, {11, 2, 3}, 1e-6f));
  EXPECT_EQ(spline->Project({50, 0, 0}), 0.0);
  EXPECT_EQ(spline->Travel(0.2, 5.0f, 1), 0.0);
  // Four queries have run by now, and the complaint must not be repeated for each, or a scene
  // asking every frame would flood the log.
  EXPECT_EQ(m_Log.Count("at least two are needed"), 1u);
}

}  // namespace
