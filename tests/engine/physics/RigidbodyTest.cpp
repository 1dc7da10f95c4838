/*
 * Runs rigid bodies through physics steps and checks how they answer to forces, gravity, drag,
 * constraints, sleep and changes of transform. The tests build balls and boxes with the fixture's
 * helpers, set them up, call Steps and compare velocities and positions with values worked out
 * from DT and MASS. Whether a step ran before a call matters: a new body enters the world on a
 * step, and a force given earlier has to wait for it. Gravity and sleeping are also switched for
 * the whole world through Physics.
 */
#include <gtest/gtest.h>

#include "engine/core/AllocationCounter.h"
#include "engine/physics/ConstantForce.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::PhysicsFixture;

namespace {

// The expected values assume that one step lasts this many seconds; a different step in the
// fixture would break them.
constexpr float DT = 0.02f;
constexpr float MASS = 2.0f;

struct ForceCase {
  const char* name;
  ForceMode mode;
  // Velocity along x right after the call, after one step and after a second step.
  float atOnce, afterOne, afterTwo;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ForceCase; failures then print the case name, not raw bytes.
void PrintTo(const ForceCase& c, std::ostream* out) { *out << c.name; }

class ForceModeTest : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ActsForExactlyTheRightSpan) {
  Rigidbody* body = Ball("Body", {0, 0, 0});
  body->SetMass(MASS);
  Steps();  // in the world, at rest
  body->AddForce({10, 0, 0}, GetParam().mode);
  EXPECT_NEAR(body->Velocity().x, GetParam().atOnce, 1e-5f);
  Steps();
  EXPECT_NEAR(body->Velocity().x, GetParam().afterOne, 1e-5f);
  // Position moves with the velocity already updated in the same step: for Force that is 0.1 *
  // 0.02 = 0.002, where the old velocity would give 0.
  EXPECT_NEAR(body->GetTransform().Position().x, GetParam().afterOne * DT, 1e-5f);
  Steps();
  // A force that stayed on the body would show here, as 0.2 instead of 0.1 for Force.
  EXPECT_NEAR(body->Velocity().x, GetParam().afterTwo, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(
                             // A force added once acts for one step: v = F / m * dt, then stays.
                             ForceCase{"Force", ForceMode::Force, 0.0f, 10 / MASS* DT, 10 / MASS* DT},
                             ForceCase{"Acceleration", ForceMode::Acceleration, 0.0f, 10 * DT, 10 * DT},
                             ForceCase{"Impulse", ForceMode::Impulse, 10 / MASS, 10 / MASS, 10 / MASS},
                             ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f, 10.0f, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, ForceAddedBeforeTheBodyJoinsActsOnItsFirstStep) {
  Rigidbody* body = Ball("Body", {0, 0, 0});
  body->SetMass(MASS);
  body->AddForce({10, 0, 0});
  // The second step shows that the waiting force is used once: 10 / 2 * 0.02 = 0.1, against 0.2 if
  // it acted twice and 0 if joining dropped it.
  Steps(2);
  EXPECT_NEAR(body->Velocity().x, 10 / MASS * DT, 1e-5f);
}

TEST_F(RigidbodyTest, ConstantForceAddsItsForceEveryStep) {
  Rigidbody* body = Ball("Body", {0, 0, 0});
  body->SetMass(MASS);
  body->GetSceneObject().AddComponent<ConstantForce>()->m_Force = {0, 0, 4};
  Steps(5);
  EXPECT_NEAR(body->Velocity().z, 5 * 4 / MASS * DT, 1e-5f);
}

TEST_F(RigidbodyTest, GravityCanBeSwitchedPerBodyAndChangedForAll) {
  Rigidbody* falling = Ball("Falling", {0, 0, 0});
  Rigidbody* floating = Ball("Floating", {5, 0, 0});
  falling->SetUseGravity(true);
  Steps();
  EXPECT_NEAR(falling->Velocity().y, -9.81f * DT, 1e-5f);
  EXPECT_EQ(floating->Velocity(), Vector3(0.0f));
  Physics::SetGravity({0, 0, -1});
  Steps();
  EXPECT_NEAR(falling->Velocity().z, -1.0f * DT, 1e-5f);
  EXPECT_EQ(floating->Velocity(), Vector3(0.0f));
}

TEST_F(RigidbodyTest, DragSlowsByAboutDragTimesDtEachStep) {
  Rigidbody* body = Ball("Body", {0, 0, 0});
  body->SetDrag(5.0f);
  body->SetVelocity({10, 0, 0});
  Steps();
  // 10 * (1 - 0.1) = 9; the tolerance is tight enough to tell this from exponential decay, which
  // would give about 9.048.
  EXPECT_NEAR(body->Velocity().x, 10.0f * (1.0f - 5.0f * DT), 1e-3f);
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
  Rigidbody* body = Ball("Body", {0, 0, 0});
  body->SetConstraints(RigidbodyConstraints::FreezePositionX);
  Steps();
  body->AddForce({10, 10, 0}, ForceMode::VelocityChange);
  Steps(3);
  EXPECT_FLOAT_EQ(body->GetTransform().Position().x, 0.0f);
  EXPECT_GT(body->GetTransform().Position().y, 0.5f);
}

// A frozen rotation axis takes no spin from a torque; the free axes still turn.
TEST_F(RigidbodyTest, FrozenRotationAxesDoNotTurn) {
  Rigidbody* body = Ball("Body", {0, 0, 0});
  body->SetConstraints(RigidbodyConstraints::FreezeRotation);
  Rigidbody* free = Ball("Free", {5, 0, 0});
  free->SetConstraints(RigidbodyConstraints::FreezeRotationX);
  Steps();
  for (Rigidbody* b : {body, free}) b->AddTorque({3, 3, 3}, ForceMode::Impulse);
  Steps(10);
  EXPECT_EQ(body->AngularVelocity(), Vector3(0.0f));
  // Wrapping brings an angle reported near 360 next to 0, so a tiny negative turn does not fail
  // the check.
  EXPECT_NEAR(Math::WrapAngle180(body->GetTransform().EulerAngles().y), 0.0f, 1e-3f);
  EXPECT_NEAR(free->AngularVelocity().x, 0.0f, 1e-4f);
  EXPECT_GT(free->AngularVelocity().y, 1.0f);
}

// A body added to a standing collider at run time makes it fall; destroying the body leaves
// the collider standing where it fell, static again, and it still meets what comes by.
TEST_F(RigidbodyTest, BodiesAddedAndRemovedAtRunTimeTakeAndGiveBackTheirColliders) {
  BoxCollider* crate = Box("Crate", {0, 5, 0}, {1, 1, 1});
  Orvane::Testing::ContactRecorder* heard = Record(crate);
  Steps();
  EXPECT_FALSE(crate->AttachedRigidbody());
  auto* body = crate->GetSceneObject().AddComponent<Rigidbody>();
  Steps(10);
  EXPECT_EQ(crate->AttachedRigidbody(), body);
  const float fallen = crate->GetTransform().Position().y;
  EXPECT_LT(fallen, 4.9f);
  Destroy(body);
  Steps(10);
  EXPECT_FALSE(crate->AttachedRigidbody());
  // Ten more steps of falling at the speed reached would drop the crate about 0.6, so half a unit
  // tells a stopped crate from a falling one.
  EXPECT_LT(std::fabs(crate->GetTransform().Position().y - fallen), 0.5f);
  const float standing = crate->GetTransform().Position().y;
  Steps(5);
  EXPECT_FLOAT_EQ(crate->GetTransform().Position().y, standing);
  Rigidbody* ball = Ball("Ball", {0, standing, -3});
  ball->SetVelocity({0, 0, 20});
  Steps(20);
  EXPECT_EQ(heard->Count("CollisionEnter Ball"), 1u);
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreForcesAndFollowTheirTransform) {
  Rigidbody* body = Ball("Body", {0, 0, 0}, 0.5f, true);
  body->SetUseGravity(true);
  body->AddForce({100, 0, 0}, ForceMode::VelocityChange);
  Steps(3);
  EXPECT_EQ(body->GetTransform().Position(), Vector3(0.0f));
  body->GetTransform().SetPosition({0, 0, 7});
  Steps();
  // Body and transform must agree: the step takes over the transform's new position and does not
  // write the old one back.
  EXPECT_EQ(body->Position(), Vector3(0, 0, 7));
  EXPECT_EQ(body->GetTransform().Position(), Vector3(0, 0, 7));
}

TEST_F(RigidbodyTest, MovingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
  Rigidbody* body = Ball("Body", {0, 0, 0});
  body->SetVelocity({0, 0, 1});
  Steps();
  // The first step moved the body to z = 0.02. This sets z back to 0, so the next step ends at
  // 0.02 again, not at 0.04.
  body->GetTransform().SetPosition({3, 0, 0});
  Steps();
  EXPECT_NEAR(body->GetTransform().Position().x, 3.0f, 1e-5f);
  EXPECT_NEAR(body->GetTransform().Position().z, DT, 1e-5f);  // from where it was put
  EXPECT_NEAR(body->Velocity().z, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, MassChangesHowAForceActs) {
  Rigidbody* body = Ball("Body", {0, 0, 0});
  Steps();
  body->SetMass(4.0f);
  body->AddForce({0, 0, 8}, ForceMode::Impulse);
  EXPECT_NEAR(body->Velocity().z, 2.0f, 1e-5f);
  body->AddForce({0, 0, 8});
  Steps();
  EXPECT_NEAR(body->Velocity().z, 2.0f + 8.0f / 4.0f * DT, 1e-5f);
}

TEST_F(RigidbodyTest, TorqueImpulseSpinsTheBody) {
  Rigidbody* body = Ball("Body", {0, 0, 0});
  Steps();
  body->AddTorque({0, 1, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(body->AngularVelocity().y, 1.0f, 1e-5f);
  Steps(10);
  // One radian per second for 0.2 s is about 11.5 degrees, so 5 leaves room for some damping.
  EXPECT_GT(std::fabs(Math::WrapAngle180(body->GetTransform().EulerAngles().y)), 5.0f);
}

TEST_F(RigidbodyTest, SleepingIsOnByDefaultAndCanBeSwitchedOff) {
  Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  Rigidbody* body = Ball("Body", {0, 0.5f, 0});
  body->SetUseGravity(true);
  Steps(200);
  EXPECT_TRUE(body->IsSleeping());
  Physics::SetSleepingEnabled(false);
  Steps();
  EXPECT_FALSE(body->IsSleeping());
  Steps(200);
  EXPECT_FALSE(body->IsSleeping());
}

TEST_F(RigidbodyTest, TheObjectsScaleScalesTheShape) {
  Rigidbody* body = Ball("Body", {0, 0, 0}, 0.5f, true);
  body->GetTransform().SetLocalScale({2, 2, 2});
  RaycastHit hit;
  // No step has run since the ball was made and scaled, so the query itself must see both. A
  // radius of 0.5 * 2 = 1 puts the near side at z = -1.
  ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.m_Point.z, -1.0f, 1e-3f);
  body->GetTransform().SetLocalScale({1, 1, 1});
  ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.m_Point.z, -0.5f, 1e-3f);
}

// A pooled body goes out of play and comes back (a clone taken and handed out again): once it
// has been in the world, switching it off and on again allocates nothing, its triggers
// included.
TEST_F(RigidbodyTest, ABodySwitchedOffAndOnAgainAllocatesNothing) {
  Rigidbody* body = Ball("Body", {0, 0, 0}, 0.5f, true);
  SceneObject& object = body->GetSceneObject();
  auto* sense = object.CreateChild("Sense")->AddComponent<SphereCollider>();
  sense->SetRadius(1.0f);
  sense->SetIsTrigger(true);
  // A step follows each switch so that the world really takes the body out and puts it back,
  // instead of seeing two switches that cancel out.
  const auto cycle = [&] {
    object.SetActive(false);
    Steps();
    object.SetActive(true);
    Steps();
  };
  // This first round may still allocate; the count starts after it.
  cycle();
  // Without the counting operator new the total would stand still and the check below would pass
  // without testing anything.
  if (!AllocationCounter::IsCounting()) GTEST_SKIP() << "the counting operator new is not linked";
  const uint64_t before = AllocationCounter::Total();
  for (int i = 0; i < 3; ++i) cycle();
  EXPECT_EQ(AllocationCounter::Total() - before, 0u);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
  // The trigger's near side is at z = -1, in front of the body's own at -0.5, so this hit shows
  // that the child came back too.
  EXPECT_EQ(hit.m_Collider, sense);
}

}  // namespace
