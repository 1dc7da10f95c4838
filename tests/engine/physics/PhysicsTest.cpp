/*
 * Tests scene queries, the layer matrix and the physics settings against a running world. The
 * query tests cast and overlap along a row of three boxes, with masks and trigger choices deciding
 * what counts. The matrix tests record contact events while layers are changed, and the settings
 * tests load JSON text and compare the log or the resulting state. Queries must see changes made
 * in the same frame, whereas contact events are looked at after Steps. Names, matrix, gravity and
 * sleeping belong to the current Runtime, which the static calls act on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/AllocationCounter.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::PhysicsFixture;
using Names = std::vector<std::string>;

namespace {

// These are layer indices; a query mask needs them shifted, as in 1u << WALLS.
constexpr int GATES = 8, WALLS = 9;

// Along +z from the origin: a trigger gate on its own layer, then a wall, then a default-layer box.
class QueryTest : public PhysicsFixture {
 protected:
  // Sizes are full edge lengths, so along z the gate fills 2.9 to 3.1, the wall 5.5 to 6.5 and the
  // crate 8.5 to 9.5. The distances expected in the tests follow from these faces.
  QueryTest() {
    Layers::SetName(GATES, "Gates");
    Layers::SetName(WALLS, "Walls");
    Box("Gate", {0, 0, 3}, {2, 2, 0.2f}, true, GATES);
    Box("Wall", {0, 0, 6}, {2, 2, 1}, false, WALLS);
    Box("Crate", {0, 0, 9}, {2, 2, 1}, false, 0);
  }
  // A null collider becomes "nothing", so a miss can be compared like any other name.
  static std::string NameOf(const Collider* c) { return c ? c->GetSceneObject().Name() : "nothing"; }
  // Sorted by name because these checks are about which colliders an overlap finds, not the order
  // it lists them in.
  static Names Sorted(const std::vector<Collider*>& colliders) {
    Names names;
    for (Collider* c : colliders) names.push_back(NameOf(c));
    std::sort(names.begin(), names.end());
    return names;
  }
};

struct MaskCase {
  const char* name;
  uint32_t mask;
  QueryTriggers triggers;
  const char* first;  // what every cast along +z meets first
};

// GoogleTest finds this overload by argument type and prints the case's name instead of the bytes
// of the struct.
void PrintTo(const MaskCase& c, std::ostream* out) { *out << c.name; }

class CastTest : public QueryTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(CastTest, RaySphereAndBoxCastsHonourMaskAndTriggerChoice) {
  const MaskCase& c = GetParam();
  RaycastHit ray, sphere, box;
  const bool rayHit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, ray, 100, c.mask, c.triggers);
  const bool sphereHit = Physics::SphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, sphere, 100, c.mask, c.triggers);
  const bool boxHit =
      Physics::BoxCast({0, 0, 0}, {0.3f, 0.3f, 0.3f}, {0, 0, 1}, box, Quaternion(1, 0, 0, 0), 100, c.mask, c.triggers);
  // The collider is read only after a hit, so the checks don't depend on what a miss leaves in the
  // struct.
  EXPECT_EQ(NameOf(rayHit ? ray.m_Collider : nullptr), c.first);
  EXPECT_EQ(NameOf(sphereHit ? sphere.m_Collider : nullptr), c.first);
  EXPECT_EQ(NameOf(boxHit ? box.m_Collider : nullptr), c.first);
  // The overload without a hit result must agree with the full one for the same mask and trigger
  // choice.
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, c.mask, c.triggers), rayHit);
}

// The last argument turns the case name into part of the test's name, so it must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Masks, CastTest,
    ::testing::Values(MaskCase{"EverythingHitsTheTriggerFirst", Physics::ALL_LAYERS, QueryTriggers::Collide, "Gate"},
                      MaskCase{"IgnoringTriggers", Physics::ALL_LAYERS, QueryTriggers::Ignore, "Wall"},
                      MaskCase{"MaskWithoutTheGateLayer", ~(1u << GATES), QueryTriggers::Collide, "Wall"},
                      MaskCase{"DefaultLayerOnly", 1u, QueryTriggers::Collide, "Crate"},
                      MaskCase{"EmptyMask", 0u, QueryTriggers::Collide, "nothing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, HitsReportPointNormalAndDistance) {
  RaycastHit hit;
  // The direction has length 2, yet the distance must come out as 5.5 and not 2.75: it is measured
  // in world units, not in multiples of the direction.
  ASSERT_TRUE(Physics::Raycast({0.5f, 0, 0}, {0, 0, 2}, hit, 100, 1u << WALLS));
  EXPECT_NEAR(hit.m_Point.z, 5.5f, 1e-3f);
  EXPECT_NEAR(hit.m_Point.x, 0.5f, 1e-3f);
  EXPECT_NEAR(hit.m_Normal.z, -1.0f, 1e-3f);
  EXPECT_NEAR(hit.m_Distance, 5.5f, 1e-3f);
  // For a sphere the distance is how far its centre travels: the face at 5.5 less the radius 0.5
  // gives 5.0. The point still lies on the face.
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100, 1u << WALLS));
  EXPECT_NEAR(hit.m_Distance, 5.0f, 2e-2f);
  EXPECT_NEAR(hit.m_Point.z, 5.5f, 2e-2f);
  // Too short to arrive.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 5.0f, 1u << WALLS));
}

TEST_F(QueryTest, RaycastAllListsEveryHitNearestFirst) {
  auto names = [](const std::vector<RaycastHit>& hits) {
    Names out;
    for (const auto& h : hits) out.push_back(NameOf(h.m_Collider));
    return out;
  };
  EXPECT_EQ(names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1})), (Names{"Gate", "Wall", "Crate"}));
  EXPECT_EQ(names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, Physics::ALL_LAYERS, QueryTriggers::Ignore)),
            (Names{"Wall", "Crate"}));
  // A length of 7 passes the wall's face at 5.5 but ends before the crate at 8.5.
  EXPECT_EQ(names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 7.0f)), (Names{"Gate", "Wall"}));
}

TEST_F(QueryTest, OverlapsFindWhatTouchesOnTheAllowedLayers) {
  // The sphere spans z 3.0 to 6.0, reaching into the back of the gate and the front of the wall.
  // With radius 0.5 it spans 4.0 to 5.0, which is empty space.
  EXPECT_EQ(Sorted(Physics::OverlapSphere({0, 0, 4.5f}, 1.5f)), (Names{"Gate", "Wall"}));
  EXPECT_EQ(Sorted(Physics::OverlapSphere({0, 0, 4.5f}, 1.5f, Physics::ALL_LAYERS, QueryTriggers::Ignore)),
            (Names{"Wall"}));
  EXPECT_EQ(Sorted(Physics::OverlapSphere({0, 0, 4.5f}, 1.5f, 1u << GATES)), (Names{"Gate"}));
  EXPECT_EQ(Sorted(Physics::OverlapSphere({0, 0, 4.5f}, 0.5f)), Names{});
  // The box is given by half extents: 6 ± 3.2 spans 2.8 to 9.2 and so touches all three. Read as
  // full sizes it would meet the wall alone.
  EXPECT_EQ(Sorted(Physics::OverlapBox({0, 0, 6}, {1, 1, 3.2f})), (Names{"Crate", "Gate", "Wall"}));
}

// The overlap into a kept list: the same answers, the list emptied first, and once it has
// grown no allocation at all (a ricochet looks for its next target at every hit).
TEST_F(QueryTest, OverlapIntoAKeptListAllocatesNothingOnceGrown) {
  // Starts with three nulls, which would show up as "nothing" in the names if the query appended
  // without emptying the list.
  std::vector<Collider*> found{nullptr, nullptr, nullptr};
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 4.5f}, 1.5f, found), 2u);
  EXPECT_EQ(Sorted(found), (Names{"Gate", "Wall"}));
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 4.5f}, 1.5f, found, 1u << GATES), 1u);
  EXPECT_EQ(Sorted(found), (Names{"Gate"}));
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 40}, 1.5f, found), 0u);
  EXPECT_TRUE(found.empty());
  // Comes after the checks that need no counter, so those still run in a build where allocations
  // are not counted.
  if (!AllocationCounter::IsCounting()) GTEST_SKIP() << "the counting operator new is not linked";
  // Spans z 2 to 10 and finds all three boxes, so the list has grown to the most it can need
  // before the count is taken.
  Physics::OverlapSphere({0, 0, 6}, 4.0f, found);
  const uint64_t before = AllocationCounter::Total();
  // The centre moves from 3.0 to 7.95, so the number of results changes along the way while the
  // list's storage is reused.
  for (int i = 0; i < 100; ++i) Physics::OverlapSphere({0, 0, 3.0f + 0.05f * i}, 3.0f, found);
  EXPECT_EQ(AllocationCounter::Total() - before, 0u);
}

TEST_F(QueryTest, QueriesSeeObjectsMovedOrSwitchedThisFrame) {
  SceneObject* wall = TestScene().Find("Wall");
  // No step runs between this move and the ray. The near face is then at 20 - 0.5 = 19.5.
  wall->GetTransform().SetPosition({0, 0, 20});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1u << WALLS));
  EXPECT_NEAR(hit.m_Point.z, 19.5f, 1e-3f);
  wall->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1u << WALLS));
  // A kinematic body's bounds too, though Bullet refreshes those only when it steps.
  Rigidbody* runner = Ball("Runner", {5, 0, 0}, 0.5f, true, false, WALLS);
  // Lets the world take in the runner at x = 5, off the ray's path. The move after it is not
  // stepped, so a query using the old bounds would miss.
  Steps();
  runner->GetTransform().SetPosition({0, 0, 12});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1u << WALLS));
  EXPECT_EQ(hit.m_Collider, runner->Get<Collider>());
  // A static collider carried by a parent that moved; and a body switched off leaves its
  // collider standing as a static one.
  SceneObject* carrier = Object("Carrier", {5, 0, 0});
  SceneObject* post = carrier->CreateChild("Post");
  post->SetLayer(WALLS);
  post->AddComponent<BoxCollider>();
  Steps();
  // Brings the post to z = 10, in front of the runner at 12, so it must be the nearest hit.
  carrier->GetTransform().SetPosition({0, 0, 10});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1u << WALLS));
  EXPECT_EQ(hit.m_Collider, post->Get<Collider>());
  // Only the body component is disabled. The carrier is switched off as well because its post
  // would otherwise stop the ray before the runner.
  runner->SetEnabled(false);
  carrier->SetActive(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1u << WALLS));
  EXPECT_EQ(hit.m_Collider, runner->Get<Collider>());
  EXPECT_EQ(runner->Get<Collider>()->AttachedRigidbody(), nullptr);
}

TEST_F(QueryTest, EachColliderOfACompoundBodyIsReportedAsItself) {
  SceneObject* squad = Object("Squad", {10, 0, 0});
  // The soldiers have colliders but no body of their own; they belong to this one, and a hit must
  // still name the soldier.
  squad->AddComponent<Rigidbody>()->SetIsKinematic(true);
  for (int i = 0; i < 2; ++i) {
    SceneObject* soldier = squad->CreateChild("Soldier" + std::to_string(i));
    // Local x of 0 and 2 under a parent at 10 puts them at world x 10 and 12, where the rays below
    // are aimed.
    soldier->GetTransform().SetLocalPosition({i * 2.0f, 0, 0});
    soldier->AddComponent<SphereCollider>();
  }
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({12, 0, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(NameOf(hit.m_Collider), "Soldier1");
  ASSERT_TRUE(Physics::Raycast({10, 0, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(NameOf(hit.m_Collider), "Soldier0");
  // Reaches from x 10.4 to 11.6, far enough to touch the soldiers on both sides.
  EXPECT_EQ(Sorted(Physics::OverlapSphere({11, 0, 0}, 0.6f)), (Names{"Soldier0", "Soldier1"}));
  // A part moved within its body since the last step is found where it stands now.
  Steps();
  // Local x 4 is world x 14. The ray at 14 must hit and the one at the old place, 12, must miss.
  squad->GetTransform().Find("Soldier1")->SetLocalPosition({4, 0, 0});
  ASSERT_TRUE(Physics::Raycast({14, 0, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(NameOf(hit.m_Collider), "Soldier1");
  EXPECT_FALSE(Physics::Raycast({12, 0, -5}, {0, 0, 1}, hit));
}

class LayerMatrixTest : public PhysicsFixture {};

TEST_F(LayerMatrixTest, LayersThatDoNotMeetProduceNoContacts) {
  Physics::SetLayerCollision(GATES, WALLS, false);
  // Asked with the layers swapped: a pair is set for both directions at once.
  EXPECT_FALSE(Physics::GetLayerCollision(WALLS, GATES));
  EXPECT_TRUE(Physics::GetLayerCollision(GATES, GATES));
  // A set bit means the layers meet, so only the bit of WALLS is clear.
  EXPECT_EQ(Physics::LayerCollisionMask(GATES), ~(1u << WALLS));
  auto* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true, GATES);
  Rigidbody* ball = Ball("Ball", {0, 0, 0}, 0.5f, true, false, WALLS);
  auto* heard = Record(gate);
  // Ball and gate share a centre from the start, so the silence here is due to the matrix and not
  // to distance.
  Steps(2);
  EXPECT_TRUE(heard->m_Heard.empty());
  // Changed while running, and by moving an object to another layer.
  Physics::SetLayerCollision(GATES, WALLS, true);
  // Nothing has moved; allowing the pair is enough for the next step to report the enter.
  Steps();
  EXPECT_EQ(heard->Changes(), (Names{"TriggerEnter Ball"}));
  Physics::SetLayerCollision(0, GATES, false);
  // The ball leaves WALLS for layer 0, which was just parted from GATES, so the overlap ends as an
  // exit.
  ball->GetSceneObject().SetLayer(0);
  Steps();
  EXPECT_EQ(heard->Changes(), (Names{"TriggerEnter Ball", "TriggerExit Ball"}));
  // A static collider moved to another layer too.
  gate->GetSceneObject().SetLayer(0);
  // Both are now on layer 0, which still meets itself, so a second enter follows the exit.
  Steps();
  EXPECT_EQ(heard->Changes(), (Names{"TriggerEnter Ball", "TriggerExit Ball", "TriggerEnter Ball"}));
}

// Each runtime has its own settings: a second game that names its own layers, keeps its bodies
// awake, pulls the other way and parts two layers changes nothing of the first's, whose world
// goes on as configured.
TEST_F(LayerMatrixTest, EachRuntimeKeepsItsOwnSettings) {
  Physics::SetLayerCollision(GATES, WALLS, false);
  Runtime& first = *m_Runtime;
  {
    // Becomes the current runtime when constructed: the pair parted in the first one reads as
    // meeting here.
    Runtime second;
    EXPECT_TRUE(Physics::GetLayerCollision(GATES, WALLS));
    ASSERT_TRUE(Physics::LoadSettingsText(R"({"layers": {"20": "Second"}, "ignore": [["Second", "Default"]]})"));
    Physics::SetLayerCollision(GATES, GATES, false);
    Physics::SetGravity({0, 5, 0});
    Physics::SetSleepingEnabled(false);
    // From here on the static calls act on the first runtime again, while the second is still
    // alive with its changed settings.
    first.MakeCurrent();
    EXPECT_EQ(Layers::NameToLayer("Second"), -1);
    EXPECT_TRUE(Physics::GetLayerCollision(20, 0));
    EXPECT_FALSE(Physics::GetLayerCollision(GATES, WALLS));
    EXPECT_TRUE(Physics::GetLayerCollision(GATES, GATES));
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));
    EXPECT_TRUE(Physics::SleepingEnabled());
  }
  // The second runtime is gone by now. The ball has to fall, which shows that the first world
  // still steps and still pulls downwards, not up as the second did.
  Rigidbody* ball = Ball("Ball", {0, 10, 0}, 0.5f, false, false, WALLS);
  ball->SetUseGravity(true);
  Steps(10);
  EXPECT_LT(ball->GetTransform().Position().y, 9.9f);
}

struct SettingsCase {
  const char* name;
  const char* text;
  bool ok;
  const char* logged;  // fragment of the log line, or "" when nothing should be logged
};

void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

class SettingsTest : public PhysicsFixture, public ::testing::WithParamInterface<SettingsCase> {};

// The second argument is the name that log messages give as their source, as the NotJson case
// expects.
TEST_P(SettingsTest, ReadsWhatIsRightAndNamesWhatIsWrong) {
  const SettingsCase& c = GetParam();
  EXPECT_EQ(Physics::LoadSettingsText(c.text, "Physics.json"), c.ok);
  // Tests the first character: an empty fragment means the log must hold no line at all.
  if (*c.logged)
    EXPECT_TRUE(m_Log.Contains(c.logged)) << (m_Log.Lines().empty() ? "no log line" : m_Log.Lines().back());
  else
    EXPECT_TRUE(m_Log.Lines().empty()) << m_Log.Lines().front();
}

// An entry in "ignore" may name a layer or give its index, as ["Player", 9] does. Each of the bad
// cases must make the load return false and leave a message that names the faulty key or file.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsTest,
    ::testing::Values(
        SettingsCase{"Complete",
                     R"({"layers": {"8": "Player", "9": "Bullet"}, "ignore": [["Bullet", "Bullet"], ["Player", 9]],
                         "gravity": [0, -20, 0], "sleeping": false})",
                     true, ""},
        SettingsCase{"Empty", "{}", true, ""},
        SettingsCase{"NotJson", "{layers", false, "Physics.json: not a JSON object"},
        SettingsCase{"BadLayerIndex", R"({"layers": {"40": "Far"}})", false, "\"layers.40\": the key must be"},
        SettingsCase{"UnknownLayerName", R"({"ignore": [["Nobody", "Default"]]})", false,
                     "\"ignore[0]\": names a layer that does not exist"},
        SettingsCase{"BadGravity", R"({"gravity": [0, "down", 0]})", false, "\"gravity\": expected an array of three"},
        SettingsCase{"BadSleeping", R"({"sleeping": "yes"})", false, "\"sleeping\": expected true or false"}),
    [](const auto& info) { return std::string(info.param.name); });

// The pairs in "ignore" use names that the same text introduces under "layers", so the names have
// to be in place before the pairs are resolved.
TEST_F(LayerMatrixTest, SettingsFileNamesLayersAndSetsTheMatrix) {
  ASSERT_TRUE(Physics::LoadSettingsText(
      R"({"layers": {"8": "Player", "9": "Bullet"}, "ignore": [["Bullet", "Bullet"], ["Player", "Bullet"]],
          "gravity": [0, -20, 0], "sleeping": false})"));
  EXPECT_EQ(Layers::NameToLayer("Bullet"), 9);
  EXPECT_FALSE(Physics::GetLayerCollision(9, 9));
  EXPECT_FALSE(Physics::GetLayerCollision(9, 8));
  EXPECT_TRUE(Physics::GetLayerCollision(8, 8));
  EXPECT_EQ(Physics::Gravity(), Vector3(0, -20, 0));
  EXPECT_FALSE(Physics::SleepingEnabled());
  // A later file replaces the matrix as a whole; a bad entry leaves the good ones standing.
  EXPECT_FALSE(Physics::LoadSettingsText(R"({"ignore": [["Player", "Player"], ["Ghost", "Player"]]})"));
  // The second text lists no 9-9 pair, so those layers meet again. Its Player pair holds although
  // the Ghost entry failed, and Player is still known from the first text, as the second names no
  // layers.
  EXPECT_TRUE(Physics::GetLayerCollision(9, 9));
  EXPECT_FALSE(Physics::GetLayerCollision(8, 8));
}

TEST_F(LayerMatrixTest, MissingSettingsFileIsLoggedAndChangesNothing) {
  EXPECT_FALSE(Physics::LoadSettings(std::filesystem::path(ORVANE_TEST_FIXTURES_DIR) / "physics" / "Missing.json"));
  EXPECT_TRUE(m_Log.Contains("Missing.json"));
  // The default gravity is still in force, so a failed load does not clear what was set.
  EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));
}

}  // namespace
