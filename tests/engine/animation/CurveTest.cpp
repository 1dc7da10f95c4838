/*
 * Checks how scalar curves and colour gradients interpolate between keys, clamp outside them and
 * behave when they hold none. Each test builds its own object from literal keys, so no state
 * passes between tests.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Gradient.h"

using namespace Orvane::Engine;

namespace {

TEST(AnimationCurve, FlatKeysEaseAndClampOutside) {
  const AnimationCurve curve = AnimationCurve::Flat({{0, 0}, {0.1f, 0.05f}, {0.9f, 0.95f}, {1, 1}});
  EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(2), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.1f), 0.05f);
  // Flat tangents ease in and out of each key: a quarter through a segment is below linear.
  EXPECT_LT(curve.Evaluate(0.025f), 0.0125f);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  EXPECT_FLOAT_EQ(AnimationCurve::Flat({{0.3f, 7}}).Evaluate(5), 7.0f);
}

TEST(AnimationCurve, LinearTangentsAndSteps) {
  EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 0, 2, 4).Evaluate(0.5f), 1.0f);
  // Infinite tangents on the two facing sides turn the segment into a step: at 0.99 the value is
  // still 1, where a straight line would give 4.96.
  AnimationCurve step({{0, 1, 0, INFINITY}, {1, 5, INFINITY, 0}});
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
  AnimationCurve chart;
  chart.AddKey(0.5f, 3);
  chart.AddKey(0.0f, 1);
  EXPECT_EQ(chart.Keys().front().time, 0.0f);
}

TEST(Gradient, BlendsAndFixesBetweenKeys) {
  Gradient g;
  g.SetKeys({{Color(1, 0, 0), 0.0f}, {Color(0, 0, 1), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  const Color mid = g.Evaluate(0.5f);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(mid.b, 0.5f);
  EXPECT_FLOAT_EQ(mid.a, 0.5f);
  EXPECT_EQ(g.Evaluate(7.0f), Color(0, 0, 1, 0));
  g.m_Mode = Gradient::Mode::Fixed;
  // Fixed mode takes the key ahead, not the one behind: 0.5 already gives the colour set at 1.0.
  EXPECT_EQ(g.Evaluate(0.5f), Color(0, 0, 1, 0));
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
}

}  // namespace
