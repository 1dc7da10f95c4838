/*
 * Feeds finger input to the steering system and checks the target it keeps, the sideways position
 * that glides toward it and the lean of the rotation object. A drag changes HorizontalPos by 0.03
 * units per pixel, held to 4 units; each frame then moves the Movement object a fraction of the
 * way there. The fixture has already called StartMove, so a test that wants inactive steering must
 * stop it first.
 */
#include <gtest/gtest.h>

#include "engine/input/InputQueue.h"
#include "engine/input/Touch.h"
#include "game/data/RemoteVariables.h"
#include "tests/game/runner/RunnerRig.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Engine::InputQueue;

namespace {

class SteeringTest : public Testing::GameFixture {
 protected:
  SteeringTest() : rig(TestScene()) {
    Frames(1);  // systems start and stand still
    rig.steering->StartMove();
  }
  Data::Remote::Parameters& Params() { return Data::Remote::RemoteVariables::Instance()->m_Parameters; }
  // One finger down at x, then moves by `dx` pixels per frame for `frames` frames.
  void Drag(float dx, int frames, float x = 270.0f) {
    // The finger rests for one frame before it moves, so the first step is measured from x. The
    // lift repeats the last position and adds no travel: the whole drag is dx times frames.
    InputQueue::FingerDown(0, {x, 500});
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
      InputQueue::FingerMove(0, {x + dx * static_cast<float>(i), 500});
      Frames(1);
    }
    InputQueue::FingerUp(0, {x + dx * static_cast<float>(frames), 500});
    Frames(1);
  }
  Testing::RunnerRig rig;
};

TEST_F(SteeringTest, DragMovesTheTargetWithinTheLimitsWithoutOvershoot) {
  Drag(20.0f, 10);                                        // 200 px at 0.03 units per pixel
  EXPECT_NEAR(rig.steering->HorizontalPos, 4.0f, 1e-4f);  // 6 units asked, held at the limit
  // One step of -20 pixels takes 0.6 off the held 4 and gives 3.4. If the 6 units asked for had
  // been stored, the target would be 5.4 and still read as 4 at the limit.
  Drag(-20.0f, 1);
  EXPECT_NEAR(rig.steering->HorizontalPos, 3.4f, 1e-4f);  // back off the limit at once
  Frames(20);
  EXPECT_NEAR(rig.movement->GetTransform().LocalPosition().x, 3.4f, 1e-3f);
}

TEST_F(SteeringTest, SmoothingIsAFixedFractionPerFrame) {
  struct Case {
    float smoothing;
    float afterOneFrame;  // from 0 toward a target of 2
  };
  // Each frame covers the gap times the smoothing, with the smoothing held to 0..1. From 0 toward
  // 2, 0.5 gives 1; 3 acts as 1 and lands on 2 without passing it; -1 acts as 0 and does not move
  // away.
  for (const Case c : {Case{0.0f, 0.0f}, Case{0.5f, 1.0f}, Case{1.0f, 2.0f}, Case{3.0f, 2.0f}, Case{-1.0f, 0.0f}}) {
    Params().m_RunnerHorizontalSmoothing = c.smoothing;
    rig.movement->GetTransform().SetLocalPosition({0, 0, 0});
    rig.steering->HorizontalPos = 2.0f;
    Frames(1);
    EXPECT_NEAR(rig.movement->GetTransform().LocalPosition().x, c.afterOneFrame, 1e-4f) << c.smoothing;
  }
}

TEST_F(SteeringTest, LeansIntoTheDragAndStraightensAfterTheLift) {
  InputQueue::FingerDown(0, {270, 500});
  Frames(1);
  for (int i = 1; i <= 30; ++i) {
    InputQueue::FingerMove(0, {270.0f + 5.0f * i, 500});
    Frames(1);
  }
  // Euler angles read back in 0..360, so a roll of -20 would show as 340. Wrapping to -180..180
  // makes the sign tell the side of the lean.
  const float lean = Engine::Math::WrapAngle180(rig.rotation->GetTransform().LocalEulerAngles().z);
  EXPECT_LT(lean, -15.0f);  // a drag to the right rolls to -20 about z
  EXPECT_GE(lean, -20.0f);
  InputQueue::FingerUp(0, {420, 500});
  Frames(60);
  EXPECT_NEAR(Engine::Math::WrapAngle180(rig.rotation->GetTransform().LocalEulerAngles().z), 0.0f, 0.05f);
}

TEST_F(SteeringTest, LeanTakesTheShorterWayRound) {
  rig.rotation->GetTransform().SetLocalEulerAngles({0, 0, 350});
  rig.steering->RotationValue = 0.0f;
  // The gap from 350 to 0 is 10 degrees the short way, so one frame adds about 5 and gives 355.
  // The long way round would bring the angle below 350.
  rig.steering->RotationSpeed = 30.0f;  // half the gap per frame at 60 frames a second
  Frames(1);
  const float z = rig.rotation->GetTransform().LocalEulerAngles().z;
  EXPECT_GT(z, 350.0f);  // up through 360, not down through 180
}

// The angle starts at 10 so that both faults would show: a lean toward the drag, or a
// straightening toward 0.
TEST_F(SteeringTest, RotationSwitchedOffLeavesTheLeanAlone) {
  Params().m_RunnerRotateActive = false;
  rig.rotation->GetTransform().SetLocalEulerAngles({0, 0, 10});
  Drag(10.0f, 10);
  EXPECT_EQ(rig.steering->RotationValue, 0.0f);
  EXPECT_NEAR(rig.rotation->GetTransform().LocalEulerAngles().z, 10.0f, 1e-3f);
}

// Finger 0 moves 10 pixels, which makes 0.3 units. Finger 1 moves 100 pixels the other way, so
// counting it at all would pull the target far to the left.
TEST_F(SteeringTest, OnlyTheFirstFingerSteers) {
  InputQueue::FingerDown(0, {100, 500});
  InputQueue::FingerDown(1, {400, 500});
  Frames(1);
  InputQueue::FingerMove(0, {110, 500});
  InputQueue::FingerMove(1, {300, 500});
  Frames(1);
  EXPECT_NEAR(rig.steering->HorizontalPos, 0.3f, 1e-4f);
}

TEST_F(SteeringTest, AFingerTheInterfaceClaimedNeverSteers) {
  // The interface claims finger 0 (it went down on a button); finger 1 steers alone.
  const int claim = Engine::Touch::OnFingerClaim().Add([](Engine::Finger& f) { f.m_StartedOverUi = f.m_Index == 0; });
  InputQueue::FingerDown(0, {100, 500});
  Frames(1);
  InputQueue::FingerMove(0, {200, 500});
  Frames(1);
  EXPECT_EQ(rig.steering->HorizontalPos, 0.0f);
  InputQueue::FingerDown(1, {400, 500});
  Frames(1);
  // Finger 0 is still down and moves 100 pixels, yet the result is the 0.3 units of finger 1
  // alone: a claimed finger neither steers nor blocks the one after it.
  InputQueue::FingerMove(0, {300, 500});
  InputQueue::FingerMove(1, {410, 500});
  Frames(1);
  EXPECT_NEAR(rig.steering->HorizontalPos, 0.3f, 1e-4f);
  // The claim hook is reached through a static call and not through the rig, so the handler is
  // taken off by its id.
  Engine::Touch::OnFingerClaim().Remove(claim);
}

// StopMove halts the forward speed and the sideways glide, but input is still read: 100 pixels set
// the target to 3. After StartMove the squad closes that gap over several frames instead of
// jumping.
TEST_F(SteeringTest, InactiveSteeringStillMovesTheTargetButNotTheSquad) {
  rig.steering->StopMove();
  Drag(10.0f, 10);
  EXPECT_NEAR(rig.steering->HorizontalPos, 3.0f, 1e-4f);
  EXPECT_EQ(rig.movement->GetTransform().LocalPosition().x, 0.0f);
  EXPECT_EQ(rig.follower->FollowSpeed(), 0.0f);
  rig.steering->StartMove();
  EXPECT_FLOAT_EQ(rig.follower->FollowSpeed(), 7.5f);
  Frames(30);
  EXPECT_NEAR(rig.movement->GetTransform().LocalPosition().x, 3.0f, 1e-3f);  // glides there
}

}  // namespace
