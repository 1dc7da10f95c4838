/*
 * Moves followers along splines in fixed time steps and checks the distance, direction, world
 * position and end events that come out. Each test builds a spline, attaches a follower, sets its
 * fields, and only then runs frames, since the start distance has its effect from the first frame
 * on. Expected values are mostly speed times elapsed time, folded or clamped at the track's ends.
 * The junction tests load a scene instead and put a scripted selector in charge of which link is
 * taken.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/RegisterComponent.h"
#include "engine/assets/Schema.h"
#include "engine/core/Math.h"
#include "engine/spline/SplineConnection.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineJunctionSelector.h"
#include "tests/engine/spline/SplineTestSupport.h"

using namespace Orvane::Engine;
using Orvane::Testing::Near;
using Orvane::Testing::SplineFixture;

namespace {

class SplineFollowerTest : public SplineFixture {
 protected:
  // Nothing runs here, so a caller can still set the start distance, direction, offset or end
  // behaviour on the result before its first frame.
  SplineFollower* MakeFollower(Spline* spline, float speed, const std::string& name = "Runner") {
    SceneObject* object = SceneObject::Create(name, &TestScene());
    auto* follower = object->AddComponent<SplineFollower>();
    follower->m_Spline = spline;
    follower->m_FollowSpeed = speed;
    return follower;
  }
  // This is where the object ends up, motion offset included; Result().position is the point on
  // the spline itself.
  Vector3 PositionOf(const SplineFollower* f) const { return f->GetTransform().Position(); }
};

TEST_F(SplineFollowerTest, SpeedIsExactInWorldUnitsOnACurvedTrack) {
  Spline* spline = MakeSpline(BentTrack());
  SplineFollower* follower = MakeFollower(spline, 7.5f);
  const float dt = 1.0f / 60.0f;
  // The first frame already travels 0.125 units, so the loop starts at frame 2 and the total is
  // 600 steps, or 75 units. BentTrack must be at least that long for the final distance to hold.
  Frames(1, dt);
  Vector3 previous = PositionOf(follower);
  for (int frame = 2; frame <= 600; ++frame) {
    Frames(1, dt);
    const Vector3 p = PositionOf(follower);
    // The chord of one frame's step is shorter than its arc by far less than the tolerance.
    ASSERT_NEAR(glm::length(p - previous), 7.5f * dt, 1e-4f) << "frame " << frame;
    previous = p;
  }
  EXPECT_NEAR(follower->Distance(), 7.5f * dt * 600, 1e-3f);
}

TEST_F(SplineFollowerTest, EndBehaviours) {
  struct Case {
    SplineEndBehaviour behaviour;
    // After 8 and after 16 steps of 1.5 on a track of length 10.
    float distance8, distance16;
    FollowDirection direction8, direction16;
    int arrivals8, arrivals16;
  };
  using D = FollowDirection;
  // Eight steps cover 12 units and sixteen cover 24. Stop clamps both to 10. Loop leaves 12 - 10 =
  // 2, then 24 - 20 = 4 after a second arrival. PingPong is 2 back from the end at 8, then turns
  // at the start and is 4 out again, facing forward.
  const Case cases[] = {
      {SplineEndBehaviour::Stop, 10.0f, 10.0f, D::Forward, D::Forward, 1, 1},
      {SplineEndBehaviour::Loop, 2.0f, 4.0f, D::Forward, D::Forward, 1, 2},
      {SplineEndBehaviour::PingPong, 8.0f, 4.0f, D::Backward, D::Forward, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.behaviour));
    Spline* spline = MakeSpline({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    SplineFollower* follower = MakeFollower(spline, 6.0f);
    follower->m_EndBehaviour = c.behaviour;
    int arrivals = 0;
    // The handler holds a reference to this pass's counter, so the follower must not outlive the
    // pass.
    follower->OnEndReached().Add([&](SplineFollower&) { ++arrivals; });
    Frames(8, 0.25f);
    EXPECT_NEAR(follower->Distance(), c.distance8, 1e-4f);
    EXPECT_EQ(follower->Direction(), c.direction8);
    EXPECT_EQ(arrivals, c.arrivals8);
    Frames(8, 0.25f);
    EXPECT_NEAR(follower->Distance(), c.distance16, 1e-4f);
    EXPECT_EQ(follower->Direction(), c.direction16);
    EXPECT_EQ(arrivals, c.arrivals16);
    EXPECT_TRUE(Near(PositionOf(follower), {0, 0, c.distance16}, 1e-4f));
    // Turning round changes the direction only; the speed keeps its value and sign.
    EXPECT_EQ(follower->FollowSpeed(), 6.0f);
    EXPECT_EQ(follower->IsAtEnd(), c.behaviour == SplineEndBehaviour::Stop);
    Destroy(&spline->GetSceneObject());
    Destroy(&follower->GetSceneObject());
    Frames(1, 0.0f);
  }
}

TEST_F(SplineFollowerTest, StoppedFollowerSetsOffAgainWhenTurnedRound) {
  Spline* spline = MakeSpline({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
  SplineFollower* follower = MakeFollower(spline, 20.0f);
  int arrivals = 0;
  follower->OnEndReached().Add([&](SplineFollower&) { ++arrivals; });
  // Each step is 20 * 0.25 = 5 units, so the second lands exactly on 10 with nothing left over.
  Frames(2, 0.25f);
  // Reaching the end exactly is an arrival; pushing on at the end is not another.
  EXPECT_TRUE(follower->IsAtEnd());
  EXPECT_EQ(arrivals, 1);
  Frames(2, 0.25f);
  EXPECT_EQ(arrivals, 1);
  follower->SetDirection(FollowDirection::Backward);
  Frames(1, 0.25f);
  EXPECT_NEAR(follower->Distance(), 5.0f, 1e-4f);
  EXPECT_FALSE(follower->IsAtEnd());
  // The first of these steps goes from 5 to 0 and counts as the arrival; the second pushes against
  // the start and adds none.
  Frames(2, 0.25f);
  // The start is the end of a backward run.
  EXPECT_NEAR(follower->Distance(), 0.0f, 1e-4f);
  EXPECT_EQ(arrivals, 2);
}

TEST_F(SplineFollowerTest, BackwardRunsTowardsTheStartStillFacingTheTrack) {
  Spline* spline = MakeSpline(BentTrack());
  SplineFollower* follower = MakeFollower(spline, 5.0f);
  follower->m_Direction = FollowDirection::Backward;
  follower->m_StartDistance = 60.0f;
  // A frame of zero length adds no travel, so the ten steps of one unit that follow count down
  // from exactly 60.
  Frames(1, 0.0f);
  Frames(10, 0.2f);
  EXPECT_NEAR(follower->Distance(), 50.0f, 1e-3f);
  const SplineSample& s = follower->Result();
  EXPECT_TRUE(Near(s.position, spline->EvaluateAtDistance(50.0f).position, 1e-4f));
  // The facing is compared with the sample's own forward, not its negative: a backward run moves
  // the follower tail first.
  EXPECT_TRUE(Near(follower->GetTransform().Forward(), s.forward, 1e-4f));
  EXPECT_TRUE(Near(follower->GetTransform().Right(), s.Right(), 1e-4f));
}

TEST_F(SplineFollowerTest, MotionOffsetIsSidewaysAlongRightAndUpAlongUp) {
  // Heading +x at the end of a right turn: right is -z there.
  Spline* spline = MakeSpline({{0, 0, 0}, {0, 0, 20}, {10, 0, 27}, {20, 0, 30}, {40, 0, 30}});
  // With no speed the follower stays at the last point, (40, 0, 30). The offset of 2 to the right
  // takes z to 28, and 0.5 up sets y.
  SplineFollower* follower = MakeFollower(spline, 0.0f);
  follower->m_MotionOffset = {2.0f, 0.5f};
  follower->m_StartDistance = spline->Length();
  Frames(1);
  EXPECT_TRUE(Near(PositionOf(follower), Vector3(40, 0.5f, 28), 1e-3f));
}

TEST_F(SplineFollowerTest, RadialOffsetStaysAtTheSameDepthRoundAVerticalLoop) {
  const float radius = 10.0f;
  std::vector<Vector3> points;
  // The points go round a circle in the y-z plane, starting at the bottom, at the origin, and
  // heading along +z.
  for (int i = 0; i < 16; ++i) {
    const float a = i * 2.0f * Math::PI / 16;
    points.push_back({0, radius - radius * std::cos(a), radius * std::sin(a)});
  }
  Spline* spline = MakeSpline(points, true);
  spline->m_UpMode = SplineUpMode::Propagated;
  // The up mode is written straight to the field after the spline was made, so it has to be marked
  // dirty.
  spline->MarkDirty();
  SplineFollower* follower = MakeFollower(spline, 3.0f);
  follower->m_MotionOffset = {0.0f, 1.5f};
  const Vector3 centre(0, radius, 0);
  // Forty steps of 1.5 make 60 units of a lap of about 62.8, which takes the runner over the top,
  // upside down.
  for (int frame = 0; frame < 40; ++frame) {
    Frames(1, 0.5f);
    SCOPED_TRACE(frame);
    // Up points at the loop's centre, so the offset keeps the runner 1.5 inside the rail.
    EXPECT_NEAR(glm::length(PositionOf(follower) - centre), glm::length(follower->Result().position - centre) - 1.5f,
                2e-3f);
    EXPECT_TRUE(Near(follower->GetTransform().Up(), follower->Result().up, 1e-4f));
  }
}

TEST_F(SplineFollowerTest, DisabledFollowerIsFrozen) {
  Spline* spline = MakeSpline(BentTrack());
  SplineFollower* follower = MakeFollower(spline, 4.0f);
  Frames(5, 0.25f);
  follower->SetEnabled(false);
  const Vector3 where = PositionOf(follower);
  // Time spent disabled is not made up: five steps of one unit before and five after give 10, not
  // 15.
  Frames(5, 0.25f);
  EXPECT_EQ(PositionOf(follower), where);
  EXPECT_NEAR(follower->Distance(), 5.0f, 1e-4f);
  follower->SetEnabled(true);
  Frames(5, 0.25f);
  EXPECT_NEAR(follower->Distance(), 10.0f, 1e-4f);
}

TEST_F(SplineFollowerTest, SetDistanceBeforeTheFirstFrameWins) {
  Spline* spline = MakeSpline(BentTrack());
  SplineFollower* follower = MakeFollower(spline, 0.0f);
  follower->m_StartDistance = 30.0f;
  follower->SetDistance(12.0f);
  // The second frame shows that the start distance of 30 does not come back later either.
  Frames(2);
  EXPECT_NEAR(follower->Distance(), 12.0f, 1e-5f);
  EXPECT_TRUE(Near(PositionOf(follower), spline->EvaluateAtDistance(12.0f).position, 1e-4f));
}

// Takes the link with index m_LinkIndex, or stays when it is negative.
class PickLink : public SplineJunctionSelector {
 public:
  int m_LinkIndex = 1;
  int m_Calls = 0;
  // No control point has index -1, so it means the selector was never asked.
  int m_LastPoint = -1;
  const SplineConnection::Link* SelectConnectedControlPoint(SplineFollower&, const SplineConnection& connection,
                                                            int currentControlPoint) override {
    // Counted before the choice, so declining a link is still a call.
    ++m_Calls;
    m_LastPoint = currentControlPoint;
    // The result points into the connection's own links, so a non-negative index must be below
    // their number. Null keeps the follower on its present spline.
    return m_LinkIndex < 0 ? nullptr : &connection.m_Links[m_LinkIndex];
  }
  static void Describe(Schema<PickLink>& s) {
    s.Inherit<SplineJunctionSelector>();
    s.Field("m_LinkIndex", &PickLink::m_LinkIndex);
  }
};

class JunctionTest : public SplineFollowerTest {
 protected:
  // The Runner in the Junction scene carries a PickLink, so the type is registered here, before a
  // test body loads that scene.
  JunctionTest() { RegisterComponent<PickLink>("PickLink"); }
};

TEST_F(JunctionTest, SelectorDecidesWhichSplineTheFollowerTakes) {
  struct Case {
    int linkIndex;
    const char* spline;
    // After 2.5 s at 10 units/s: 25 along Main, or 5 along Branch (which starts at Main's point 2).
    float distance;
    Vector3 position;
  };
  // Steps are 2.5 units. Eight of them reach Main's point 2, at distance 20, and the last two give
  // 5 along Branch or 25 along Main.
  const Case cases[] = {
      {1, "Branch", 5.0f, {10, 0, 25}},
      {0, "Main", 25.0f, {0, 0, 25}},
      {-1, "Main", 25.0f, {0, 0, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.linkIndex);
    Scene* scene = m_Runtime->Scenes().LoadSceneNow("Junction");
    ASSERT_NE(scene, nullptr) << m_Log.Lines().back();
    SplineFollower* follower = scene->Find("Runner")->Get<SplineFollower>();
    PickLink* selector = scene->Find("Runner")->Get<PickLink>();
    // Set after loading and before the first frame, so this index replaces whatever the scene
    // gave.
    selector->m_LinkIndex = c.linkIndex;
    int switches = 0;
    follower->OnSplineChanged().Add([&](SplineFollower&) { ++switches; });
    Frames(1, 0.0f);
    Frames(10, 0.25f);
    EXPECT_EQ(follower->GetSpline()->GetSceneObject().Name(), c.spline);
    EXPECT_NEAR(follower->Distance(), c.distance, 1e-3f);
    EXPECT_TRUE(Near(follower->GetTransform().Position(), c.position, 1e-3f));
    // Offered once, at Main's point 2: not again at Branch's point 0, where it lands.
    EXPECT_EQ(selector->m_Calls, 1);
    EXPECT_EQ(selector->m_LastPoint, 2);
    // The std::string makes this compare the text rather than two pointers. Taking link 0 stays on
    // Main and is no change of spline.
    EXPECT_EQ(switches, c.spline == std::string("Branch") ? 1 : 0);
    // The next case loads the scene afresh, so its call count and distance start over; the
    // pointers above end with this one.
    m_Runtime->Scenes().UnloadSceneNow(*scene);
  }
}

TEST_F(JunctionTest, DisabledConnectionIsNotOffered) {
  Scene* scene = m_Runtime->Scenes().LoadSceneNow("Junction");
  ASSERT_NE(scene, nullptr);
  // Switched off before any frame runs, so the follower passes point 2 without the selector being
  // asked, even though PickLink would take link 1 by default.
  scene->Find("Fork")->Get<SplineConnection>()->SetEnabled(false);
  SplineFollower* follower = scene->Find("Runner")->Get<SplineFollower>();
  Frames(1, 0.0f);
  Frames(10, 0.25f);
  EXPECT_EQ(scene->Find("Runner")->Get<PickLink>()->m_Calls, 0);
  EXPECT_EQ(follower->GetSpline()->GetSceneObject().Name(), "Main");
}

}  // namespace
