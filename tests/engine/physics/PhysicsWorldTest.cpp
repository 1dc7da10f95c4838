/*
 * Drives a PhysicsWorld through fixed steps and checks what the contact hooks hear. Most tests
 * build a few boxes and balls, attach a ContactRecorder to the objects concerned, step, and
 * compare the recorded enters and exits with an exact list, while stays are counted apart. Several
 * act from inside a hook, through m_OnHook, on the colliders being reported, and expect the world
 * to take the change in only once the dispatch is over. The later tests cover fast movers, a world
 * that is taken away and replaced, and two runtimes stepped in turn.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::ContactRecorder;
using Orvane::Testing::PhysicsFixture;
using Strings = std::vector<std::string>;

namespace {

class PhysicsWorldTest : public PhysicsFixture {};

TEST_F(PhysicsWorldTest, TriggerEnterStayExitAreHeardByBothObjects) {
  auto* gate = Box("Gate", {0, 0, 0}, {4, 4, 1}, true);
  Rigidbody* ball = Ball("Ball", {0, 0, -2});
  ContactRecorder* gateHeard = Record(gate);
  ContactRecorder* ballHeard = Record(ball);
  ball->SetVelocity({0, 0, 10});  // 0.2 per step: inside the gate for several steps
  Steps(40);

  // The gate fills z from -0.5 to 0.5 and the ball starts at -2, so 40 steps of 0.2 carry it to z
  // = 6, well past the far side.
  EXPECT_EQ(gateHeard->Changes(), (Strings{"TriggerEnter Ball", "TriggerExit Ball"}));
  EXPECT_EQ(ballHeard->Changes(), (Strings{"TriggerEnter Gate", "TriggerExit Gate"}));
  EXPECT_GE(gateHeard->Count("TriggerStay Ball"), 3u);
  EXPECT_EQ(gateHeard->Count("TriggerStay Ball"), ballHeard->Count("TriggerStay Gate"));
  // Stays come between the enter and the exit, every step while inside.
  EXPECT_EQ(gateHeard->m_Heard.front(), "TriggerEnter Ball");
  EXPECT_EQ(gateHeard->m_Heard.back(), "TriggerExit Ball");
  EXPECT_EQ(m_World->TouchingPairCount(), 0u);
}

TEST_F(PhysicsWorldTest, KinematicColliderEntersStaticTrigger) {
  // The squad's case: a kinematic body moved by its transform meets a static trigger, which
  // Bullet's default filters would never pair.
  auto* gate = Box("Gate", {0, 0, 5}, {4, 2, 0.5f}, true);
  Rigidbody* runner = Ball("Runner", {0, 0, 0}, 0.5f, /*kinematic=*/true);
  ContactRecorder* gateHeard = Record(gate);
  ContactRecorder* runnerHeard = Record(runner);
  for (int i = 0; i < 60; ++i) {
    // The transform is moved by hand before each step: 60 moves of 0.2 reach z = 12, through the
    // gate at 5 and out again. No single move is long enough to jump over the gate's depth of 0.5.
    runner->GetTransform().Translate({0, 0, 0.2f});
    Steps();
  }
  EXPECT_EQ(gateHeard->Changes(), (Strings{"TriggerEnter Runner", "TriggerExit Runner"}));
  EXPECT_EQ(runnerHeard->Changes(), (Strings{"TriggerEnter Gate", "TriggerExit Gate"}));
}

TEST_F(PhysicsWorldTest, KinematicMovePositionReachesTargetAndMeetsTrigger) {
  auto* gate = Box("Gate", {0, 0, 1}, {4, 2, 0.5f}, true);
  Rigidbody* runner = Ball("Runner", {0, 0, 0}, 0.25f, true);
  ContactRecorder* gateHeard = Record(gate);
  const Quaternion turned = Math::Euler({0, 90, 0});
  runner->MovePosition({0, 0, 1});
  runner->MoveRotation(turned);
  // This one step must carry out both requests in full: the position is compared exactly with the
  // target.
  Steps();
  EXPECT_EQ(runner->GetTransform().Position(), Vector3(0, 0, 1));
  // A quaternion and its negative are the same rotation, so the dot product is compared by its
  // absolute value.
  EXPECT_NEAR(std::fabs(glm::dot(runner->GetTransform().Rotation(), turned)), 1.0f, 1e-5f);
  Steps();
  EXPECT_EQ(gateHeard->Changes(), (Strings{"TriggerEnter Runner"}));
}

TEST_F(PhysicsWorldTest, ColliderSwitchedOffInsideTriggerExitsAndEntersAgain) {
  auto* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
  Rigidbody* ball = Ball("Ball", {0, 0, 0}, 0.5f, true);
  ContactRecorder* gateHeard = Record(gate);
  auto* sphere = ball->Get<SphereCollider>();
  Steps(2);
  // The ball itself never moves. Taking its collider out of the world must count as leaving the
  // gate, and putting it back as a fresh enter.
  sphere->SetEnabled(false);
  Steps(2);
  sphere->SetEnabled(true);
  Steps(2);
  EXPECT_EQ(gateHeard->Changes(), (Strings{"TriggerEnter Ball", "TriggerExit Ball", "TriggerEnter Ball"}));
}

TEST_F(PhysicsWorldTest, DisablingTheOtherColliderInsideAHookIsAppliedAfterTheDispatch) {
  auto* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
  Rigidbody* ball = Ball("Ball", {0, 0, 0}, 0.5f, true);
  ContactRecorder* gateHeard = Record(gate);
  ContactRecorder* ballHeard = Record(ball);
  bool inWorldDuringHook = false;
  gateHeard->m_OnHook = [&](const std::string& hook, Collider& other) {
    if (hook != "TriggerEnter") return;
    other.SetEnabled(false);
    // Read right after the call, this shows the delay: the collider is already disabled but has to
    // stay in the world while hooks are being called. The flag starts as false, so it also proves
    // that the hook ran.
    inWorldDuringHook = other.IsInWorld();
  };
  Steps();
  EXPECT_TRUE(inWorldDuringHook);
  EXPECT_FALSE(ball->Get<SphereCollider>()->IsInWorld());
  Steps();
  EXPECT_EQ(gateHeard->Changes(), (Strings{"TriggerEnter Ball", "TriggerExit Ball"}));
  // The ball's collider went off before the ball's own enter hook: it hears nothing of this contact.
  EXPECT_EQ(ballHeard->m_Heard, Strings{});
}

// A visitor overlapping two triggers in the same step; the first trigger to hear of it acts on it.
struct MidDispatchCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table must capture nothing; what they need
  // comes in as arguments.
  void (*act)(SceneObject& visitor, Runtime& runtime);
  // Exits the first trigger hears later (none when the visitor has gone).
  size_t exitsLater;
};

void PrintTo(const MidDispatchCase& c, std::ostream* out) { *out << c.name; }

class MidDispatchTest : public PhysicsFixture, public ::testing::WithParamInterface<MidDispatchCase> {};

TEST_P(MidDispatchTest, NoFurtherHooksOfThatStepAndNoCrash) {
  // The two triggers meet at x = 0 and the visitor's radius of 0.4 reaches into both, so a single
  // step finds two contacts.
  auto* left = Box("Left", {-0.5f, 0, 0}, {1, 1, 1}, true);
  auto* right = Box("Right", {0.5f, 0, 0}, {1, 1, 1}, true);
  Rigidbody* visitor = Ball("Visitor", {0, 0, 0}, 0.4f, true);
  ContactRecorder* leftHeard = Record(left);
  ContactRecorder* rightHeard = Record(right);
  ContactRecorder* visitorHeard = Record(visitor);
  SceneObject& object = visitor->GetSceneObject();
  int calls = 0;
  auto act = [&](const std::string&, Collider&) {
    // Only the first hook acts. Later ones are still counted, which is how an unwanted hook, or
    // the expected exit, shows up in calls.
    if (calls++ == 0) GetParam().act(object, *m_Runtime);
  };
  leftHeard->m_OnHook = act;
  rightHeard->m_OnHook = act;
  Steps();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(leftHeard->m_Heard.size() + rightHeard->m_Heard.size(), 1u);
  // The test does not rely on which trigger is dispatched first: whichever heard something is
  // taken as first.
  ContactRecorder* first = leftHeard->m_Heard.empty() ? rightHeard : leftHeard;
  ContactRecorder* second = first == leftHeard ? rightHeard : leftHeard;
  // The visitor's recorder sits on the visitor's own object and goes with it, so it is read only
  // in the cases where the visitor survives.
  if (GetParam().exitsLater) {
    EXPECT_TRUE(visitorHeard->m_Heard.empty());
  }
  Steps(3);
  // For Deactivate this makes 1 + 1 = 2 calls, the enter and the later exit; for DestroyNow it
  // stays at 1.
  EXPECT_EQ(calls, 1 + static_cast<int>(GetParam().exitsLater));
  EXPECT_EQ(first->Changes(), GetParam().exitsLater ? (Strings{"TriggerEnter Visitor", "TriggerExit Visitor"})
                                                    : (Strings{"TriggerEnter Visitor"}));
  // The other trigger never heard an enter, so it is owed no exit either.
  EXPECT_TRUE(second->m_Heard.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Actions, MidDispatchTest,
    ::testing::Values(MidDispatchCase{"Deactivate", [](SceneObject& o, Runtime&) { o.SetActive(false); }, 1},
                      MidDispatchCase{"DisableCollider",
                                      [](SceneObject& o, Runtime&) { o.Get<Collider>()->SetEnabled(false); }, 1},
                      MidDispatchCase{"DestroyNow", [](SceneObject& o, Runtime& r) { r.DestroyNow(o); }, 0},
                      MidDispatchCase{"Destroy", [](SceneObject& o, Runtime&) { Destroy(&o); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldTest, DeferredDestroyInsideAHookIsSafe) {
  auto* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
  Rigidbody* ball = Ball("Ball", {0, 0, 0}, 0.5f, true);
  ContactRecorder* gateHeard = Record(gate);
  // The reference turns empty once the object is gone, so the destruction can be checked without
  // touching a dead pointer.
  Ref<SceneObject> ballObject(&ball->GetSceneObject());
  gateHeard->m_OnHook = [&](const std::string& hook, Collider& other) {
    if (hook == "TriggerEnter") Destroy(&other.GetSceneObject());
  };
  Steps(3);
  EXPECT_FALSE(ballObject);
  // A destroyed collider leaves no one to name in an exit hook.
  EXPECT_EQ(gateHeard->Changes(), (Strings{"TriggerEnter Ball"}));
  EXPECT_EQ(m_World->TouchingPairCount(), 0u);
}

TEST_F(PhysicsWorldTest, TurningATouchedColliderIntoATriggerEndsTheCollisionAndEntersTheTrigger) {
  auto* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
  ball->SetUseGravity(true);
  ContactRecorder* ballHeard = Record(ball);
  Steps(10);
  // The ball rests on the floor's top at y = 0 when the solid box becomes a trigger, so the
  // collision must end before the trigger contact begins.
  floor->SetIsTrigger(true);
  Steps(60);  // the ball now falls through the floor and out of it
  EXPECT_EQ(ballHeard->Changes(),
            (Strings{"CollisionEnter Floor", "CollisionExit Floor", "TriggerEnter Floor", "TriggerExit Floor"}));
  // The floor's underside is at y = -1, so a ball of radius 0.5 is clear of it once its centre is
  // below -1.5. Sixty steps are 1.2 seconds of falling, about 7 units.
  EXPECT_LT(ball->GetTransform().Position().y, -1.5f);
}

TEST_F(PhysicsWorldTest, BodyAddedInsideAHookJoinsAfterTheDispatch) {
  auto* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
  Ball("Ball", {0, 0, 0}, 0.5f, true);
  ContactRecorder* gateHeard = Record(gate);
  Rigidbody* added = nullptr;
  bool inWorldDuringHook = true;
  gateHeard->m_OnHook = [&](const std::string& hook, Collider&) {
    // The check on added keeps the hook from spawning another ball when the new one enters the
    // gate itself.
    if (hook != "TriggerEnter" || added) return;
    added = Ball("Spawned", {0, 0, 0}, 0.3f, true);
    inWorldDuringHook = added->IsInWorld();
  };
  // The first ball joins here, before the count is taken, so that the difference below shows the
  // spawned body alone.
  m_World->Sync();
  const size_t before = m_World->BodyCount();
  Steps();
  ASSERT_NE(added, nullptr);
  EXPECT_FALSE(inWorldDuringHook);
  EXPECT_TRUE(added->IsInWorld());
  EXPECT_EQ(m_World->BodyCount(), before + 1);
  Steps();
  EXPECT_EQ(gateHeard->Count("TriggerEnter Spawned"), 1u);
}

TEST_F(PhysicsWorldTest, CollisionRecordNamesTheOtherAndPointsAwayFromIt) {
  auto* ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  ground->GetSceneObject().SetTag("Floor");
  Rigidbody* ball = Ball("Ball", {0, 1, 0});
  ball->SetUseGravity(true);
  ContactRecorder* groundHeard = Record(ground);
  ContactRecorder* ballHeard = Record(ball);
  std::string otherTag;
  ballHeard->m_OnHook = [&](const std::string& hook, Collider& other) {
    if (hook == "CollisionEnter") otherTag = other.GetSceneObject().Tag();
  };
  Steps(60);
  ASSERT_EQ(ballHeard->Count("CollisionEnter Ground"), 1u);
  ASSERT_EQ(groundHeard->Count("CollisionEnter Ball"), 1u);
  EXPECT_EQ(otherTag, "Floor");
  EXPECT_GE(ballHeard->Count("CollisionStay Ground"), 10u);
  ASSERT_FALSE(ballHeard->m_Normals.empty());
  // The normal points away from the other collider towards the listener: up for the ball, down for
  // the ground. The contact point lies on the ground's top at y = 0.
  EXPECT_NEAR(ballHeard->m_Normals[0].y, 1.0f, 1e-3f);
  EXPECT_NEAR(groundHeard->m_Normals[0].y, -1.0f, 1e-3f);
  EXPECT_NEAR(ballHeard->m_Points[0].y, 0.0f, 0.05f);
  EXPECT_NEAR(ballHeard->m_Points[0].x, 0.0f, 1e-3f);
  // The ball came down onto the ground: seen from the ground it moves down, from the ball the ground moves up.
  EXPECT_LT(groundHeard->m_RelativeVelocity.y, -1.0f);
  // The recorded velocity is the other's minus the listener's own. A drop of 0.5 units ends at
  // about 3.1 units per second, so the ground reads about -3.1 and the ball about +3.1.
  EXPECT_GT(ballHeard->m_RelativeVelocity.y, 1.0f);
  EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, ColliderOnAChildReportsToItsBodysObjectToo) {
  auto* gate = Box("Gate", {0, 0, 3}, {4, 4, 0.5f}, true);
  SceneObject* squad = Object("Squad", {0, 0, 0});
  auto* body = squad->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  SceneObject* soldier = squad->CreateChild("Soldier");
  soldier->GetTransform().SetLocalPosition({1, 0, 0});
  // The capsule has no body on its own object and is taken in by the kinematic body of its parent,
  // which is why both objects are given a recorder.
  soldier->AddComponent<CapsuleCollider>();
  ContactRecorder* squadHeard = squad->AddComponent<ContactRecorder>();
  ContactRecorder* soldierHeard = soldier->AddComponent<ContactRecorder>();
  ContactRecorder* gateHeard = Record(gate);
  Steps();
  EXPECT_EQ(soldier->Get<Collider>()->AttachedRigidbody(), body);
  // This puts the soldier at (1, 0, 3), inside the gate, which reaches from -2 to 2 along x.
  squad->GetTransform().SetPosition({0, 0, 3});
  Steps();
  EXPECT_EQ(soldierHeard->Changes(), (Strings{"TriggerEnter Gate"}));
  EXPECT_EQ(squadHeard->Changes(), (Strings{"TriggerEnter Gate"}));
  // The gate is told of the collider that touched it, on the child.
  EXPECT_EQ(gateHeard->Changes(), (Strings{"TriggerEnter Soldier"}));
  // Switched off, the collider leaves its body; the exit still reaches the body's object.
  soldier->Get<Collider>()->SetEnabled(false);
  Steps();
  EXPECT_EQ(squadHeard->Changes(), (Strings{"TriggerEnter Gate", "TriggerExit Gate"}));
  EXPECT_EQ(soldierHeard->Changes(), (Strings{"TriggerEnter Gate", "TriggerExit Gate"}));
}

struct FastMoverCase {
  const char* name;
  bool kinematic;
  bool triggerBullet;
  // Set going by a force over its first step, from just in front of the gate: that step's end
  // is not where Bullet predicted the body would be when it paired it with what lies near.
  bool pushed;
};

void PrintTo(const FastMoverCase& c, std::ostream* out) { *out << c.name; }

class FastMoverTest : public PhysicsFixture, public ::testing::WithParamInterface<FastMoverCase> {};

TEST_P(FastMoverTest, SmallSphereAtSixtyUnitsPerSecondDoesNotPassThroughAThinTrigger) {
  // 1.2 units per step against a 0.02 thick gate: no step ever sees them overlap.
  const FastMoverCase& c = GetParam();
  auto* gate = Box("Gate", {0, 0, 10}, {4, 4, 0.02f}, true);
  // From 0.3 the steps end at 8.7, 9.9 and 11.1, while contact needs a centre between 9.94 and
  // 10.06. The pushed ball goes from 9.3 straight to 10.5. Either way the gate can be found only
  // along the path between two steps.
  Rigidbody* bullet = Ball("Bullet", {0, 0, c.pushed ? 9.3f : 0.3f}, 0.05f, c.kinematic, c.triggerBullet);
  ContactRecorder* gateHeard = Record(gate);
  ContactRecorder* bulletHeard = Record(bullet);
  const Vector3 velocity(0, 0, 60);
  // Dividing 60 by a step of 0.02 gives an acceleration of 3000, which brings the body to 60
  // within one step. It is added once, so the speed then holds.
  if (c.pushed)
    bullet->AddForce(velocity / Time::FixedDeltaTime(), ForceMode::Acceleration);
  else if (!c.kinematic)
    bullet->SetVelocity(velocity);
  for (int i = 0; i < 20; ++i) {
    if (c.kinematic) bullet->MovePosition(bullet->Position() + velocity * Time::FixedDeltaTime());
    Steps();
  }
  // The trigger must not hold the mover back: 0.3 + 20 * 1.2 = 24.3.
  EXPECT_GT(bullet->GetTransform().Position().z, 20.0f);
  EXPECT_EQ(gateHeard->Changes(), (Strings{"TriggerEnter Bullet", "TriggerExit Bullet"}));
  EXPECT_EQ(bulletHeard->Changes(), (Strings{"TriggerEnter Gate", "TriggerExit Gate"}));
}

INSTANTIATE_TEST_SUITE_P(Movers, FastMoverTest,
                         ::testing::Values(FastMoverCase{"DynamicSolid", false, false, false},
                                           FastMoverCase{"DynamicTrigger", false, true, false},
                                           FastMoverCase{"DynamicSolidPushedByAForce", false, false, true},
                                           FastMoverCase{"KinematicMovePosition", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldTest, CollidersMadeWithoutAWorldJoinTheNextOne) {
  // The world goes first, so that the box and the ball are created with nothing to join.
  m_World.reset();
  auto* wall = Box("Wall", {0, 0, 5}, {4, 4, 1});
  Rigidbody* ball = Ball("Ball", {0, 0, 0});
  ball->SetVelocity({0, 0, 1});
  Steps(5);  // no world: nothing moves, nothing breaks
  EXPECT_EQ(ball->GetTransform().Position(), Vector3(0, 0, 0));
  EXPECT_FALSE(wall->IsInWorld());
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));

  m_World = std::make_unique<PhysicsWorld>(m_Runtime.get());
  RaycastHit hit;
  // No step has run in the new world yet, so the query itself must bring in the colliders that
  // were waiting.
  ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, 100, Physics::ALL_LAYERS, QueryTriggers::Collide));
  EXPECT_EQ(hit.m_Collider, ball->Get<SphereCollider>());
  Steps(50);
  // 50 steps of 0.02 at speed 1 give z = 1; the five steps taken without a world add nothing.
  EXPECT_NEAR(ball->GetTransform().Position().z, 1.0f, 1e-3f);
  // The velocity outlives the world.
  m_World.reset();
  EXPECT_NEAR(ball->Velocity().z, 1.0f, 1e-4f);
}

// One runtime with its own world and scene: balls fall through a trigger layer onto a floor
// dotted with boxes. Built right after its runtime, while that runtime is the current one.
struct Sim {
  static constexpr int BALLS = 6;
  // Member order matters: the world is built from runtime.get(), so the runtime has to be declared
  // before it.
  std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
  std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>(runtime.get());
  std::vector<Rigidbody*> balls;
  // Filled in creation order: 0 Floor, 1 Zone, 2 Crate, 3 Ramp, then the balls from 4 on. The
  // checks below index it by these numbers.
  std::vector<ContactRecorder*> heard;

  Sim() {
    Scene* scene = runtime->Scenes().CreateScene("Sim");
    auto box = [&](const char* name, const Vector3& position, const Vector3& size, bool trigger) {
      SceneObject* o = SceneObject::Create(name, scene);
      o->GetTransform().SetPosition(position);
      auto* collider = o->AddComponent<BoxCollider>();
      collider->SetSize(size);
      collider->SetIsTrigger(trigger);
      heard.push_back(o->AddComponent<ContactRecorder>());
    };
    box("Floor", {0, -0.5f, 0}, {20, 1, 20}, false);
    box("Zone", {0, 2, 0}, {20, 1, 20}, true);
    box("Crate", {-2, 0.5f, 0}, {1, 1, 1}, false);
    box("Ramp", {2, 0.25f, 0.3f}, {2, 0.5f, 2}, false);
    for (int i = 0; i < BALLS; ++i) {
      SceneObject* o = SceneObject::Create("Ball" + std::to_string(i), scene);
      // Each ball starts one unit further along x and 0.7 higher than the one before, so they
      // reach the zone at different steps.
      o->GetTransform().SetPosition({-2.5f + i, 4.0f + 0.7f * i, 0.1f * i});
      auto* body = o->AddComponent<Rigidbody>();
      body->SetVelocity({i % 2 ? 1.0f : -1.0f, 0, 0.5f});
      o->AddComponent<SphereCollider>()->SetRadius(0.4f);
      balls.push_back(body);
      heard.push_back(o->AddComponent<ContactRecorder>());
    }
  }
  ~Sim() {
    // The world was built on the runtime, so it is torn down first.
    world.reset();
    runtime.reset();
  }
  void Step() { runtime->Frame(Time::FixedDeltaTime()); }
};

TEST(TwoWorldsTest, RuntimesSideBySideSteppedInTurnSimulateAlikeAndApart) {
  // A plain TEST has no fixture to prepare the settings, which are static and shared by both
  // worlds, so they are reset here.
  Physics::ResetSettings();
  Sim a;
  Sim b;
  for (int step = 0; step < 120; ++step) {
    a.Step();
    b.Step();
    for (int i = 0; i < Sim::BALLS; ++i) {
      // Compared exactly, with no tolerance: both runs must do the same arithmetic in the same
      // order. The assert stops at the first step that differs, before the error can spread.
      ASSERT_EQ(a.balls[i]->GetTransform().Position(), b.balls[i]->GetTransform().Position()) << step;
      ASSERT_EQ(a.balls[i]->GetTransform().Rotation(), b.balls[i]->GetTransform().Rotation()) << step;
    }
  }
  for (size_t i = 0; i < a.heard.size(); ++i) EXPECT_EQ(a.heard[i]->m_Heard, b.heard[i]->m_Heard) << i;
  // Each world holds its own: every ball crossed the zone and came to rest on something.
  EXPECT_EQ(a.world->BodyCount(), size_t{Sim::BALLS});
  EXPECT_EQ(b.world->ColliderCount(), size_t{4 + Sim::BALLS});
  for (int i = 0; i < Sim::BALLS; ++i) {
    EXPECT_EQ(a.heard[1]->Count("TriggerExit Ball" + std::to_string(i)), 1u);
    // The highest resting place is the crate's top, where a centre is at 1.0 + 0.4 = 1.4.
    EXPECT_LT(a.balls[i]->GetTransform().Position().y, 1.5f);
  }
  EXPECT_GE(a.heard[0]->Changes().size(), 2u);
  // Stepping one leaves the other where it is.
  const Vector3 resting = b.balls[0]->GetTransform().Position();
  a.balls[0]->SetVelocity({0, 5, 0});
  b.balls[0]->SetVelocity({0, 5, 0});
  // Both balls were given the same upward speed but only a is stepped. Five steps lift its ball by
  // about 0.44, while the one in b must not move at all.
  for (int step = 0; step < 5; ++step) a.Step();
  EXPECT_GT(a.balls[0]->GetTransform().Position().y, resting.y + 0.2f);
  EXPECT_EQ(b.balls[0]->GetTransform().Position(), resting);
}

}  // namespace
