/*
 * Tests colliders and rigid bodies both as built from JSON entries and as made in code. The
 * loading tests check that fields reach the components and that a bad value stops the load with an
 * error naming the field. The shape tests compare closest points and world bounds with worked
 * values, and ray casts show that a collider already in the world follows a change of size or
 * centre.
 */
#include <gtest/gtest.h>

#include "engine/assets/Json.h"
#include "engine/assets/ObjectTreeBuilder.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::PhysicsFixture;

namespace {

class ColliderTest : public PhysicsFixture {
 protected:
  // Builds one object entry as a scene file would; null (with `issues` filled) on a load error.
  SceneObject* Load(const std::string& entry, LoadIssues& issues) {
    auto doc = JsonDocument::Parse(entry);
    EXPECT_TRUE(doc);
    // EXPECT_TRUE records a failure but carries on, so this return is what keeps a failed parse
    // from being dereferenced below.
    if (!doc) return nullptr;
    ObjectTreeBuilder builder(TestScene(), issues, "scenes/Track.json");
    SceneObject* object = builder.Build(doc->Root(), nullptr);
    // A failed load returns before any hook has run; the caller finds the reason in `issues`.
    if (!builder.Finish()) return nullptr;
    builder.RunHooks();
    return object;
  }
};

TEST_F(ColliderTest, ScenesAuthorCollidersAndBodiesThroughTheirFields) {
  LoadIssues issues;
  SceneObject* gate = Load(R"({"name": "Gate", "transform": {"position": [0, 0, 5]}, "components": [
      {"type": "BoxCollider", "m_Size": [1, 2, 1], "m_Center": [0, 1, 0], "m_IsTrigger": true}]})",
                           issues);
  ASSERT_TRUE(gate) << issues.Summary();
  SceneObject* ball = Load(R"({"name": "Ball", "components": [
      {"type": "Rigidbody", "m_Mass": 3, "m_UseGravity": false, "m_IsKinematic": true, "m_Constraints": 112},
      {"type": "CapsuleCollider", "m_Radius": 0.25, "m_Height": 1.5, "m_Direction": 2}]})",
                           issues);
  ASSERT_TRUE(ball) << issues.Summary();
  auto* box = gate->Get<BoxCollider>();
  EXPECT_EQ(box->Size(), Vector3(1, 2, 1));
  EXPECT_EQ(box->Center(), Vector3(0, 1, 0));
  EXPECT_TRUE(box->IsTrigger());
  auto* body = ball->Get<Rigidbody>();
  EXPECT_FLOAT_EQ(body->Mass(), 3.0f);
  EXPECT_TRUE(body->IsKinematic());
  // Constraints are authored as a plain number, and 112 reads back as FreezeRotation.
  EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeRotation);
  auto* capsule = ball->Get<CapsuleCollider>();
  // The direction is a number too: 2 is Z, and 3 is rejected in the bad field cases.
  EXPECT_EQ(capsule->Direction(), CapsuleDirection::Z);
  RaycastHit hit;
  // The gate is a trigger, so the ray asks for triggers explicitly. It runs at y = 1, through the
  // centre of the box and clear of the capsule at the origin, whose radius is 0.25.
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, Physics::ALL_LAYERS, QueryTriggers::Collide));
  EXPECT_EQ(hit.m_Collider, box);
  ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.m_Collider, capsule);
  // Lying along Z, the capsule reaches half its height from the origin: 1.5 / 2 = 0.75. Were it to
  // lie along X or Y, the ray would meet it at -0.25, its radius.
  EXPECT_NEAR(hit.m_Point.z, -0.75f, 1e-3f);
}

// `component` is a whole JSON object pasted into the entry as text, and `field` is the name the
// error must contain.
struct BadFieldCase {
  const char* component;
  const char* field;
};

// GoogleTest finds this overload by argument lookup and prints the field name when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const BadFieldCase& c, std::ostream* out) { *out << c.field; }

class BadFieldTest : public ColliderTest, public ::testing::WithParamInterface<BadFieldCase> {};

// The cases go beyond negative sizes: a direction of 3 and a mass of 0 must fail the load as well.
TEST_P(BadFieldTest, NegativeSizeIsALoadErrorNamingTheField) {
  LoadIssues issues;
  const std::string entry = std::string(R"({"name": "Obstacle", "components": [)") + GetParam().component + "]}";
  EXPECT_EQ(Load(entry, issues), nullptr);
  ASSERT_EQ(issues.Errors().size(), 1u) << issues.Summary();
  // The message is compared only up to "must", so the wording of the rule itself can change
  // without breaking the test.
  const std::string expected =
      std::string("scenes/Track.json: object \"Obstacle\": field \"") + GetParam().field + "\": must";
  EXPECT_NE(issues.Errors()[0].find(expected), std::string::npos) << issues.Errors()[0];
  // A failed load leaves nothing behind: the object must not remain among the roots of the scene.
  EXPECT_TRUE(TestScene().Roots().empty());
}

// GoogleTest needs a distinct name for each case. The index provides it where fields repeat, as in
// m_Radius_1 and m_Radius_2.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadFieldTest,
    ::testing::Values(BadFieldCase{R"({"type": "BoxCollider", "m_Size": [1, -2, 1]})", "m_Size"},
                      BadFieldCase{R"({"type": "SphereCollider", "m_Radius": -0.5})", "m_Radius"},
                      BadFieldCase{R"({"type": "CapsuleCollider", "m_Radius": -1})", "m_Radius"},
                      BadFieldCase{R"({"type": "CapsuleCollider", "m_Height": -2})", "m_Height"},
                      BadFieldCase{R"({"type": "CapsuleCollider", "m_Direction": 3})", "m_Direction"},
                      BadFieldCase{R"({"type": "Rigidbody", "m_Mass": 0})", "m_Mass"}),
    [](const auto& info) { return std::string(info.param.field) + "_" + std::to_string(info.index); });

// `make` adds the collider to an object already placed at (10, 0, 0) and scaled. The probe, the
// closest point and both corners of the bounds are world positions, so they include that offset.
// The lambdas capture nothing, which lets them convert to a plain function pointer.
struct ShapeCase {
  const char* name;
  SceneObject* (*make)(SceneObject& object);
  Vector3 scale;
  Vector3 probe;
  Vector3 closest;
  Vector3 boundsMin, boundsMax;
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class ShapeTest : public PhysicsFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, ClosestPointAndBoundsFollowCentreAndScale) {
  const ShapeCase& c = GetParam();
  SceneObject* object = Object("Shape", {10, 0, 0});
  object->GetTransform().SetLocalScale(c.scale);
  c.make(*object);
  // Fetched by the base type, so the same checks serve each shape.
  auto* collider = object->Get<Collider>();
  const Vector3 closest = collider->ClosestPoint(c.probe);
  EXPECT_NEAR(glm::length(closest - c.closest), 0.0f, 1e-4f) << closest.x << " " << closest.y << " " << closest.z;
  // A point inside is its own closest point.
  const Vector3 inside = collider->WorldCenter();
  EXPECT_EQ(collider->ClosestPoint(inside), inside);
  const Bounds bounds = collider->Bounds();
  EXPECT_NEAR(glm::length(bounds.Min() - c.boundsMin), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(bounds.Max() - c.boundsMax), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest,
                         ::testing::Values(ShapeCase{"Box",
                                                     [](SceneObject& o) {
                                                       // A cube of size 2 with its centre raised by 1 spans
                                                       // y from 0 to 2, so the probe at y = 5 lands on the
                                                       // top face at y = 2.
                                                       auto* b = o.AddComponent<BoxCollider>();
                                                       b->SetSize({2, 2, 2});
                                                       b->SetCenter({0, 1, 0});
                                                       return &o;
                                                     },
                                                     {1, 1, 1},
                                                     {10, 5, 0},
                                                     {10, 2, 0},
                                                     {9, 0, -1},
                                                     {11, 2, 1}},
                                           ShapeCase{"ScaledBox",
                                                     [](SceneObject& o) {
                                                       // Scale acts on the size and on the centre. The
                                                       // default box of size 1 becomes 2 wide and 4 high,
                                                       // and its centre rises to 1 * 4 = 4. It therefore
                                                       // spans x from 9 to 11 and y from 2 to 6, and the
                                                       // corner edge at (11, 2, 0) is nearest to the probe.
                                                       o.AddComponent<BoxCollider>()->SetCenter({0, 1, 0});
                                                       return &o;
                                                     },
                                                     {2, 4, 1},
                                                     {20, 0, 0},
                                                     {11, 2, 0},
                                                     {9, 2, -0.5f},
                                                     {11, 6, 0.5f}},
                                           ShapeCase{"Sphere",
                                                     [](SceneObject& o) {
                                                       // A sphere stays round under uneven scale by taking
                                                       // the largest factor: 1 * 3 = 3, so the bounds reach
                                                       // 3 in each direction.
                                                       o.AddComponent<SphereCollider>()->SetRadius(1.0f);
                                                       return &o;
                                                     },
                                                     {1, 3, 2},
                                                     {10, 0, 10},
                                                     {10, 0, 3},
                                                     {7, -3, -3},
                                                     {13, 3, 3}},
                                           ShapeCase{"CapsuleAlongX",
                                                     [](SceneObject& o) {
                                                       auto* c = o.AddComponent<CapsuleCollider>();
                                                       c->SetDirection(CapsuleDirection::X);
                                                       // The height includes the round ends: 4 along X
                                                       // reaches 2 to either side of x = 10, giving 8 to 12
                                                       // and not 7.5 to 12.5.
                                                       c->SetHeight(4.0f);
                                                       return &o;
                                                     },
                                                     {1, 1, 1},
                                                     {20, 0, 0},
                                                     {12, 0, 0},
                                                     {8, -0.5f, -0.5f},
                                                     {12, 0.5f, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColliderTest, ResizingARunningColliderReshapesIt) {
  auto* wall = Box("Wall", {0, 0, 5}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // The near face of the wall lies at 5 - 0.5 = 4.5.
  EXPECT_NEAR(hit.m_Distance, 4.5f, 1e-3f);
  // A depth of 3 moves the near face to 5 - 1.5 = 3.5. The later centre offset of -1 keeps that
  // depth and brings the face to 4 - 1.5 = 2.5.
  wall->SetSize({1, 1, 3});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.m_Distance, 3.5f, 1e-3f);
  wall->SetCenter({0, 0, -1});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.m_Distance, 2.5f, 1e-3f);
  // Set from code, a negative size leaves a log message, whereas in a scene entry it fails the
  // load.
  wall->SetSize({-1, 1, 1});
  EXPECT_TRUE(m_Log.Contains("negative size"));
}

}  // namespace
