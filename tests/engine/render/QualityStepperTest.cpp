#include <gtest/gtest.h>

#include <vector>

#include "engine/render/QualityStepper.h"

using namespace Orvane::Engine;

namespace {

// Budget 1/60 s: over it means a median above 20 ms, roomy one below 11.7 ms.
constexpr double BUDGET = 1.0 / 60.0;
constexpr double SLOW = 0.040, FAST = 0.008, CLOSE = 0.015;

struct StepAt {
  double time;
  QualityStepper::Step step;
  QualityLevel level;
};

// Feeds frames of `cost` seconds back to back (each ends `cost` after the last) for `seconds`,
// from `clock` on; returns the steps taken, and moves the clock on.
std::vector<StepAt> Feed(QualityStepper& stepper, double& clock, double seconds, double cost) {
  std::vector<StepAt> steps;
  for (const double end = clock + seconds; clock < end;) {
    clock += cost;
    if (const QualityStepper::Step step = stepper.Frame(clock, cost, cost); step != QualityStepper::Step::None)
      steps.push_back({clock, step, stepper.Level()});
  }
  return steps;
}

QualityStepper MakeStepper(QualityLevel start) {
  QualityStepper::Settings settings;
  settings.m_BudgetSeconds = BUDGET;
  return QualityStepper(start, settings);
}

TEST(QualityStepperTest, StepsDownOnceFramesHaveBeenOverTheBudgetForTwoSeconds) {
  QualityStepper stepper = MakeStepper(QualityLevel::High);
  double clock = 0.0;
  // A second and a half of slow frames, after the half second a new level is not judged, then
  // good ones: not yet.
  EXPECT_TRUE(Feed(stepper, clock, 2.0, SLOW).empty());
  EXPECT_TRUE(Feed(stepper, clock, 5.0, CLOSE).empty());
  // Slow again: one step once the window's median has been over for two seconds, and the next
  // only two seconds after the new level has settled (its window judged afresh).
  const std::vector<StepAt> steps = Feed(stepper, clock, 6.0, SLOW);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].level, QualityLevel::Medium);
  EXPECT_NEAR(steps[0].time - 7.0, 2.0 + 0.5 * 0.5, 0.2);
  EXPECT_EQ(steps[1].level, QualityLevel::Low);
  EXPECT_NEAR(steps[1].time - steps[0].time, 0.5 + 2.0, 0.2);
  // Never below the lowest level.
  EXPECT_TRUE(Feed(stepper, clock, 10.0, SLOW).empty());
  EXPECT_EQ(stepper.Level(), QualityLevel::Low);
}

TEST(QualityStepperTest, HitchesAndFramesJustWithinTheBudgetMoveNothing) {
  QualityStepper stepper = MakeStepper(QualityLevel::Medium);
  double clock = 0.0;
  // A 300 ms hitch (a scene loading) every second among good frames.
  for (int second = 0; second < 30; ++second) {
    EXPECT_TRUE(Feed(stepper, clock, 0.3, 0.3).empty());
    EXPECT_TRUE(Feed(stepper, clock, 0.7, CLOSE).empty());
  }
  // Frames within the budget but without room to spare keep the level for good.
  EXPECT_TRUE(Feed(stepper, clock, 300.0, CLOSE).empty());
  EXPECT_EQ(stepper.Level(), QualityLevel::Medium);
}

TEST(QualityStepperTest, StepsUpAfterALongGoodStretchAndWaitsLongerAfterAFailedStepUp) {
  QualityStepper stepper = MakeStepper(QualityLevel::Low);
  double clock = 0.0;
  // Twenty seconds of roomy frames (after the settling half second) bring one level up.
  std::vector<StepAt> steps = Feed(stepper, clock, 20.0, FAST);
  EXPECT_TRUE(steps.empty());
  steps = Feed(stepper, clock, 1.0, FAST);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].step, QualityStepper::Step::Up);
  EXPECT_EQ(steps[0].level, QualityLevel::Medium);
  // The higher level cannot hold: down again, and the next try waits twice as long.
  steps = Feed(stepper, clock, 3.0, SLOW);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].level, QualityLevel::Low);
  EXPECT_DOUBLE_EQ(stepper.UpAfter(), 40.0);
  EXPECT_TRUE(Feed(stepper, clock, 35.0, FAST).empty());
  steps = Feed(stepper, clock, 10.0, FAST);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].level, QualityLevel::Medium);
  // This time it holds: after a while there the wait is back to twenty seconds, and the level
  // above comes as soon as that.
  steps = Feed(stepper, clock, 30.0, CLOSE);
  EXPECT_TRUE(steps.empty());
  EXPECT_DOUBLE_EQ(stepper.UpAfter(), 20.0);
  steps = Feed(stepper, clock, 21.0, FAST);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].level, QualityLevel::High);
  // And never above the highest.
  EXPECT_TRUE(Feed(stepper, clock, 100.0, FAST).empty());
}

TEST(QualityStepperTest, ADisplayWaitCountsAgainstTheBudgetButNotAgainstStepsUp) {
  // With the refresh's wait inside each frame a frame costs the whole period even when it
  // leaves time over; what it took before the wait says so.
  QualityStepper stepper = MakeStepper(QualityLevel::Medium);
  double clock = 0.0;
  std::vector<StepAt> steps;
  for (int frame = 0; frame < 60 * 25; ++frame) {
    clock += BUDGET;
    if (stepper.Frame(clock, BUDGET, 0.004) != QualityStepper::Step::None)
      steps.push_back({clock, QualityStepper::Step::Up, stepper.Level()});
  }
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].level, QualityLevel::High);
}

}  // namespace
