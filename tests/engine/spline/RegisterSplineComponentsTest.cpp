/*
 * Loads spline scenes from their JSON files to check that the spline components can be built from
 * authored data. One scene must load with its references resolved and run correctly; the other
 * holds several mistakes and must be refused as a whole, with log lines that lead an author to
 * each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/spline/BezierPath.h"
#include "engine/spline/SplineFollower.h"
#include "tests/engine/spline/SplineTestSupport.h"

using namespace Orvane::Engine;
using Orvane::Testing::Near;
using Orvane::Testing::SplineFixture;

namespace {

using RegisterSplineComponentsTest = SplineFixture;

TEST_F(RegisterSplineComponentsTest, AuthoredTrackLoadsAndRuns) {
  Scene* scene = m_Runtime->Scenes().LoadSceneNow("Track");
  ASSERT_NE(scene, nullptr) << m_Log.Lines().back();
  Spline* track = scene->Find("Track")->Get<Spline>();
  SplineFollower* follower = scene->Find("Runner")->Get<SplineFollower>();
  ASSERT_TRUE(track && follower);
  EXPECT_EQ(follower->GetSpline(), track);
  EXPECT_EQ(follower->m_MotionOffset, Vector2(1.5f, 0.5f));
  // A frame of zero length starts the components without moving the runner, so the next 30 frames
  // of 0.1 s make up the full 3 s: 7.5 * 3 = 22.5 units.
  Frames(1, 0.0f);
  Frames(30, 0.1f);
  EXPECT_NEAR(follower->Distance(), 7.5f * 3.0f, 1e-3f);
  const SplineSample& s = follower->Result();
  EXPECT_TRUE(Near(follower->GetTransform().Position(), s.position + 1.5f * s.Right() + 0.5f * s.up, 1e-4f));
}

TEST_F(RegisterSplineComponentsTest, BrokenDataNamesFileObjectAndField) {
  EXPECT_EQ(m_Runtime->Scenes().LoadSceneNow("Broken"), nullptr);
  // The lines are joined so that the order of the messages does not matter. All four must come
  // from the single load, so loading cannot stop at the first mistake.
  std::string all;
  for (const auto& line : m_Log.Lines()) all += line + "\n";
  const char* expected[] = {
      "scenes/Broken.json: object \"OnePoint\": field \"m_Points\": a spline needs at least two control points, got 1",
      "scenes/Broken.json: object \"Lost\": field \"m_Spline\": a spline follower needs a spline",
      "scenes/Broken.json: object \"Bent\": field \"m_Anchors\": a Bezier path needs at least two anchors, got 1",
      "scenes/Broken.json: object \"BadFork\": field \"m_Links[1].m_Point\": no control point 9 on \"Track\"",
  };
  for (const char* fragment : expected) EXPECT_NE(all.find(fragment), std::string::npos) << fragment << "\n" << all;
  // Objects built before a mistake was found must not stay behind as a half loaded scene.
  EXPECT_EQ(m_Runtime->Scenes().SceneCount(), 0u);
}

}  // namespace
