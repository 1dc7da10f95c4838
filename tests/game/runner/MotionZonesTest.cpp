/*
 * Checks how speed changes, jumps and flights act on a runner, first by calling the rig's parts
 * directly, then by carrying a squad's collider into trigger zones on the track. Waiting is
 * counted in frames, 60 to a second, so each frame count has to fit the speeds and durations set
 * beside it. The results are read from the follower's speed, the local height and the runner's
 * animation state.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/EventManager.h"
#include "game/flow/GameManager.h"
#include "game/runner/FlyModifier.h"
#include "game/track/effectors/FlyEffector.h"
#include "game/track/effectors/JumpEffector.h"
#include "game/track/effectors/SpeedEffector.h"
#include "tests/game/runner/RunnerRig.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using RunnerGenerator::Runner;

namespace {

class MotionZonesTest : public Testing::GameFixture {
 protected:
  // The fixture base is built before the rig, so TestScene() can be used here. One frame runs
  // before steering starts, and the speed limits set here are the ones the clamping test relies
  // on.
  MotionZonesTest() : rig(TestScene()) {
    Frames(1);
    rig.steering->StartMove();
    rig.speed->m_MinSpeed = 3.0f;
    rig.speed->m_MaxSpeed = 20.0f;
    rig.speed->m_AccelerationSpeed = 2.0f;
  }
  // Local height, so the position of the parent on the track does not count.
  float Height() { return rig.movement->GetTransform().LocalPosition().y; }
  Testing::RunnerRig rig;
};

TEST_F(MotionZonesTest, ContinuousSpeedZoneRampsAndStays) {
  rig.speed->ChangeSpeed(7.5f + 5.0f, 1.0f, false, {});
  Frames(20);  // a third of the way
  EXPECT_GT(rig.follower->FollowSpeed(), 7.5f);
  EXPECT_LT(rig.follower->FollowSpeed(), 12.5f);
  Frames(40);
  EXPECT_FLOAT_EQ(rig.follower->FollowSpeed(), 12.5f);
  // Recovery is off in the call above, so the speed must still hold more than three seconds later.
  Frames(200);
  EXPECT_FLOAT_EQ(rig.follower->FollowSpeed(), 12.5f);
}

TEST_F(MotionZonesTest, RequestsAreClampedAndRecoveryReturnsToTheRunSpeed) {
  bool called = false;
  // 50 is asked for, but m_MaxSpeed caps it at 20.
  rig.speed->ChangeSpeed(50.0f, 0.5f, true, [&] { called = true; });
  Frames(40);  // a ramp lasts about 1.1 / 2 s
  EXPECT_FLOAT_EQ(rig.follower->FollowSpeed(), 20.0f);
  EXPECT_FALSE(called);
  // 30 frames for the half second at full speed and 40 for the ramp back. The callback belongs to
  // the end of the recovery, so it must not have come at the top.
  Frames(30 + 40);
  EXPECT_FLOAT_EQ(rig.follower->FollowSpeed(), 7.5f);
  EXPECT_TRUE(called);
}

TEST_F(MotionZonesTest, JumpFromTheAirStartsAtTheCurrentHeight) {
  rig.jump->m_JumpSpeed = 4.0f;
  rig.jump->Jump(2.0f, 0.5f, {});
  Frames(10);
  const float midRise = Height();
  EXPECT_GT(midRise, 0.5f);
  EXPECT_EQ(rig.runner->m_AnimState, Runner::AnimationState::Jumping);
  // Called during the rise of the first jump, which it replaces.
  rig.jump->Jump(3.0f, 0.1f, {});
  Frames(1);
  EXPECT_GE(Height(), midRise);  // no drop to 0 first
  Frames(120);
  EXPECT_FLOAT_EQ(Height(), 0.0f);
  // The second jump began while the state was Jumping, yet that must not be the state the runner
  // is left in.
  EXPECT_EQ(rig.runner->m_AnimState, Runner::AnimationState::Idle);
}

TEST_F(MotionZonesTest, FlightWithoutRecoveryStaysUpUntilLanded) {
  // Running is set so that the last check can tell two outcomes apart: Land() goes back to the
  // state it found, Flying, and not to the one before the flight.
  rig.runner->m_AnimState = Runner::AnimationState::Running;
  rig.fly->m_JumpSpeed = 2.0f;
  rig.fly->Fly(4.0f, 1.0f, false, {});
  Frames(60);
  EXPECT_FLOAT_EQ(Height(), 4.0f);
  EXPECT_EQ(rig.runner->m_AnimState, Runner::AnimationState::Flying);
  // Five seconds, far beyond the 1.0 passed to Fly.
  Frames(300);
  EXPECT_FLOAT_EQ(Height(), 4.0f);
  rig.fly->Land();
  Frames(5);
  EXPECT_EQ(rig.runner->m_AnimState, Runner::AnimationState::Landing);
  Frames(60);
  EXPECT_FLOAT_EQ(Height(), 0.0f);
  EXPECT_EQ(rig.runner->m_AnimState, Runner::AnimationState::Flying);  // the state before the landing
}

TEST_F(MotionZonesTest, FlyModifierLandingReturnsToTheStateBeforeTheLastFlight) {
  auto* modifier = rig.runner->GetSceneObject().CreateChild("Modifier")->AddComponent<RunnerGenerator::FlyModifier>();
  modifier->m_JumpSpeed = 2.0f;
  Frames(1);
  rig.runner->m_AnimState = Runner::AnimationState::Walking;
  modifier->StartModify(3.0f, 0.0f, false, {});
  Frames(60);
  // A height of 0 brings the runner down. Unlike Land() in the test above, this has to give back
  // Walking, the state from before the flight.
  modifier->StartModify(0.0f, 0.0f, false, {});
  Frames(60);
  EXPECT_EQ(rig.runner->m_AnimState, Runner::AnimationState::Walking);
}

// A zone on the track, entered by the squad's kinematic collider as the follower carries it.
class ZoneEntryTest : public MotionZonesTest {
 protected:
  // Layer and tag both have to match for the effector to react. The box is also listed in
  // m_Colliders, through which the test later sees it switched off.
  template <class Effector>
  Effector* Zone(float z) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Zone", &TestScene());
    object->SetLayer(Engine::Layers::NameToLayer("Interactable"));
    object->GetTransform().SetPosition({0, 0, z});
    auto* box = object->AddComponent<Engine::BoxCollider>();
    box->SetSize({8, 3, 1});
    box->SetIsTrigger(true);
    auto* effector = object->AddComponent<Effector>();
    effector->m_InteractionLayers = Engine::Layers::Mask({"Player"});
    effector->m_InteractionTags = {"Player"};
    effector->m_Colliders = {Engine::Ref<Engine::Collider>(box)};
    return effector;
  }
  // The squad hangs under the rig's rotation object and is carried along with it; a kinematic body
  // without gravity follows that movement instead of falling.
  void AddSquad() {
    Engine::SceneObject* squad = rig.rotation->CreateChild("Squad");
    squad->SetLayer(Engine::Layers::NameToLayer("Player"));
    squad->SetTag("Player");
    auto* body = squad->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    squad->AddComponent<Engine::BoxCollider>()->SetSize({1.6f, 2, 1.2f});
  }
};

TEST_F(ZoneEntryTest, SquadRunningThroughZonesChangesSpeedAndHeight) {
  AddSquad();
  auto* speed = Zone<RunnerGenerator::SpeedEffector>(10.0f);
  // An amount added to the run speed, unlike the target speed ChangeSpeed takes: 7.5 + 5 gives the
  // 12.5 expected below.
  speed->m_Speed = 5.0f;
  speed->m_Continuous = true;
  auto* fly = Zone<RunnerGenerator::FlyEffector>(40.0f);
  fly->m_JumpHeight = 3.0f;
  fly->m_Recover = false;
  // An object with the right layer but another tag does not trigger anything.
  Zone<RunnerGenerator::JumpEffector>(25.0f)->m_InteractionTags = {"Enemy"};
  Frames(150);  // 2.5 s: through the speed zone
  EXPECT_EQ(speed->m_State, RunnerGenerator::Interactable::State::Interacted);
  EXPECT_FLOAT_EQ(rig.follower->FollowSpeed(), 12.5f);
  EXPECT_FALSE(speed->m_Colliders[0]->IsEnabled());  // single interaction
  // Three more seconds at 12.5 add 37.5 to the at least 18.75 already run, which takes the squad
  // past the zone at 40 with time left to rise.
  Frames(180);
  EXPECT_EQ(fly->m_State, RunnerGenerator::Interactable::State::Interacted);
  EXPECT_NEAR(Height(), 3.0f, 1e-4f);
}

}  // namespace
