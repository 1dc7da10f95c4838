/*
 * Builds a fixed row of colliders along +z and checks that a Raycaster component reports what the
 * physics engine finds there. The fixture places the objects and the caster and runs one frame, so
 * each test starts with a cast already made. A test then changes the caster's settings or the
 * scene, runs frames, and reads the results, because a change shows only after the next cast.
 * Expected repeats the caster's query directly on Physics, with the same origin, direction and
 * sizes, and serves as the reference for the hit lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/physics/Raycaster.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Engine::Physics;
using Engine::Vector3;
using Plugins::Raycaster::Raycaster;

namespace {

// The ball alone sits on this layer, so a mask of 1u << 9 leaves it as the one possible hit.
constexpr int INTERACTABLE = 9;

// Counts fixed steps apart from the caster, so a test can tell whether a given frame ran one.
class StepCounter : public Engine::Component {
 public:
  int m_Steps = 0;
  void OnFixedStep() override { ++m_Steps; }
};

// A caster at the origin looking along +z down a row of colliders: a box straight ahead, a
// sphere on another layer behind it, a box off to the side that only a wide cast reaches, and a
// trigger at the end.
class RaycasterTest : public Testing::GameFixture {
 protected:
  RaycasterTest() {
    Add("Box", "Enemy", 0, {0, 0, 5}, false, false);
    Add("Ball", "Untagged", INTERACTABLE, {0, 0, 10}, true, false);
    // The centre line at x = 0 misses this box, while a cast reaching 0.5 to the side touches it.
    // Moving it changes the expected lists of the sphere and box cases.
    Add("Side", "Enemy", 0, {0.9f, 0, 15}, false, false);
    Add("Trigger", "Enemy", 0, {0, 0, 20}, false, true);
    caster = Engine::SceneObject::Create("Caster", &TestScene())->AddComponent<Raycaster>();
    caster->m_MaxDistance = 30.0f;
    caster->m_SphereCastSettings.m_Radius = 0.5f;
    // This is a full size: Expected hands BoxCastAll half of it, 0.5 on each axis. Radius and size
    // appear there as plain numbers, so change both places together.
    caster->m_BoxCastSettings.m_Extens = {1.0f, 1.0f, 1.0f};
    // The first cast happens here; AMissEmptiesBothResults relies on a filled list before it runs
    // a frame of its own.
    Frames(1);
  }
  Engine::SceneObject* Add(const char* name, const char* tag, int layer, Vector3 at, bool sphere, bool trigger) {
    Engine::SceneObject* o = Engine::SceneObject::Create(name, &TestScene());
    o->SetTag(tag);
    o->SetLayer(layer);
    o->GetTransform().SetPosition(at);
    // The cast on one branch gives both branches the common type Collider*, which the conditional
    // needs.
    Engine::Collider* c = sphere ? static_cast<Engine::Collider*>(o->AddComponent<Engine::SphereCollider>())
                                 : o->AddComponent<Engine::BoxCollider>();
    c->SetIsTrigger(trigger);
    // Kept in the order of adding, so objects.front() is the box straight ahead.
    objects.push_back(o);
    return o;
  }
  // What the engine's own query gives for the caster's settings.
  std::vector<Engine::RaycastHit> Expected(uint32_t mask) const {
    // Shape and distance come from the caster, but origin and direction are fixed, so this holds
    // only while the caster stands unturned at the origin.
    switch (caster->m_Type) {
      case Raycaster::Type::Line:
        return Physics::RaycastAll(Vector3(0), {0, 0, 1}, caster->m_MaxDistance, mask);
      case Raycaster::Type::Box:
        return Physics::BoxCastAll(Vector3(0), Vector3(0.5f), {0, 0, 1}, Engine::Quaternion(1, 0, 0, 0),
                                   caster->m_MaxDistance, mask);
      case Raycaster::Type::Sphere:
        return Physics::SphereCastAll(Vector3(0), 0.5f, {0, 0, 1}, caster->m_MaxDistance, mask);
    }
    return {};
  }
  // Turns hits into names in list order, so that a wrong order fails as well as a wrong set; a hit
  // whose object is gone becomes "?".
  static std::vector<std::string> Names(const std::vector<Raycaster::HitObject>& hits) {
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.m_Transform.Get() ? h.m_Transform.Get()->Name() : "?");
    return names;
  }
  Raycaster* caster;
  std::vector<Engine::SceneObject*> objects;
};

TEST_F(RaycasterTest, EveryHitListMatchesTheEnginesQueryForItsShapeAndMask) {
  struct Case {
    Raycaster::Type type;
    uint32_t mask;
    std::vector<std::string> hits;
  };
  // ~(1u << 9) clears bit 9 and keeps the other 31, so just the ball drops out.
  const uint32_t all = Physics::ALL_LAYERS, notInteractable = ~(1u << INTERACTABLE);
  const Case cases[] = {
      {Raycaster::Type::Line, all, {"Box", "Ball", "Trigger"}},
      {Raycaster::Type::Line, notInteractable, {"Box", "Trigger"}},
      {Raycaster::Type::Sphere, all, {"Box", "Ball", "Side", "Trigger"}},
      {Raycaster::Type::Sphere, 1u << INTERACTABLE, {"Ball"}},
      {Raycaster::Type::Box, all, {"Box", "Ball", "Side", "Trigger"}},
      {Raycaster::Type::Box, notInteractable, {"Box", "Side", "Trigger"}},
  };
  for (const Case& c : cases) {
    caster->m_Type = c.type;
    caster->m_HitLayers = c.mask;
    // The lists still hold the previous case until this frame casts with the new type and mask.
    Frames(1);
    const auto expected = Expected(c.mask);
    // Stops the test on a size mismatch, which keeps the indexed loop below within the list.
    ASSERT_EQ(caster->m_HitObjects.size(), expected.size()) << static_cast<int>(c.type);
    EXPECT_EQ(Names(caster->m_HitObjects), c.hits) << static_cast<int>(c.type) << " mask " << c.mask;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(caster->m_HitObjects[i].m_Transform.Get(), &expected[i].m_Collider->GetSceneObject());
      EXPECT_EQ(caster->m_HitObjects[i].m_Point, expected[i].m_Point);
      EXPECT_EQ(caster->m_HitObjects[i].m_Distance, expected[i].m_Distance);
      // HitObjects runs parallel to m_HitObjects: entry i of both describes the same hit, here
      // through its collider instead of its transform.
      EXPECT_EQ(caster->HitObjects[i].m_Collider.Get(), expected[i].m_Collider);
    }
    ASSERT_TRUE(caster->m_HitObject);
    EXPECT_EQ(caster->m_HitObject->m_Transform.Get(), caster->m_HitObjects.front().m_Transform.Get());
  }
}

TEST_F(RaycasterTest, ASingleCastKeepsItsFirstHitOnlyWhenItCarriesAListedTag) {
  caster->m_CastMultiple = false;
  struct Case {
    Raycaster::Type type;
    uint32_t mask;
    std::vector<std::string> tags;
    const char* expected;  // null: no hit object
  };
  const Case cases[] = {
      {Raycaster::Type::Line, Physics::ALL_LAYERS, {"Enemy"}, "Box"},
      {Raycaster::Type::Line, Physics::ALL_LAYERS, {"Player"}, nullptr},  // hit, tag not listed
      {Raycaster::Type::Line, 1u << INTERACTABLE, {"Enemy"}, nullptr},    // the ball, untagged
      {Raycaster::Type::Line, 1u << INTERACTABLE, {"Untagged"}, "Ball"},  // the same, listed
      {Raycaster::Type::Sphere, 1u << 5, {"Enemy"}, nullptr},             // a layer with nothing
      {Raycaster::Type::Box, Physics::ALL_LAYERS, {"Enemy", "Other"}, "Box"},
  };
  for (const Case& c : cases) {
    caster->m_Type = c.type;
    caster->m_HitLayers = c.mask;
    caster->m_HitTags = c.tags;
    Frames(1);
    // Rows with a null follow rows that did hit, so they also show that an earlier hit object is
    // cleared and not left standing.
    if (!c.expected) {
      EXPECT_FALSE(caster->m_HitObject) << c.tags.front();
      continue;
    }
    ASSERT_TRUE(caster->m_HitObject) << c.expected;
    EXPECT_EQ(caster->m_HitObject->m_Transform.Get()->Name(), c.expected);
    Engine::RaycastHit engine;
    if (c.type != Raycaster::Type::Line) continue;
    // The 30 repeats the caster's m_MaxDistance from the fixture.
    ASSERT_TRUE(Physics::Raycast(Vector3(0), {0, 0, 1}, engine, 30.0f, c.mask));
    EXPECT_EQ(caster->m_HitObject->m_Distance, engine.m_Distance);
    EXPECT_EQ(caster->HitObj->m_Collider.Get(), engine.m_Collider);
  }
}

TEST_F(RaycasterTest, AMissEmptiesBothResults) {
  ASSERT_FALSE(caster->m_HitObjects.empty());
  caster->GetTransform().SetEulerAngles({0, 180, 0});  // looking away from the row
  Frames(1);
  EXPECT_TRUE(caster->m_HitObjects.empty());
  EXPECT_TRUE(caster->HitObjects.empty());
  EXPECT_FALSE(caster->m_HitObject);
}

TEST_F(RaycasterTest, ItCastsOnItsSchedule) {
  Engine::SceneObject* box = objects.front();
  // Looks at the front entry and not just for an empty list: with the box hidden, an object
  // further down the row can take first place.
  auto sees = [&] { return !caster->m_HitObjects.empty() && caster->m_HitObjects.front().m_Transform.Get() == box; };
  auto hide = [&] { box->SetActive(false); };
  auto show = [&] { box->SetActive(true); };

  // Every frame, and after every frame: a change shows in the same frame.
  for (auto method : {Raycaster::UpdateMethod::EveryFrame, Raycaster::UpdateMethod::AfterFrame}) {
    caster->m_UpdateMethod = method;
    hide();
    Frames(1, 0.005f);
    EXPECT_FALSE(sees());
    show();
    Frames(1, 0.005f);
    EXPECT_TRUE(sees());
  }

  // Every physics step: the list changes in the frame whose fixed step runs, not before.
  caster->m_UpdateMethod = Raycaster::UpdateMethod::EveryPhysicsStep;
  // Added before the frame below, so it is counting by the time the loop compares steps.
  auto* steps = Engine::SceneObject::Create("Steps", &TestScene())->AddComponent<StepCounter>();
  Frames(1, 0.02f);
  EXPECT_TRUE(sees());
  hide();
  // Ten frames of 0.005 s make 0.05 s, time enough for a fixed step; if none ran, the check after
  // the loop fails, as the box would still be listed.
  for (int frame = 0; frame < 10; ++frame) {
    const int before = steps->m_Steps;
    Frames(1, 0.005f);
    // While the step count stands still the hidden box must stay listed, and in the frame where it
    // rises the box must be gone.
    EXPECT_EQ(sees(), steps->m_Steps == before) << frame;
    if (steps->m_Steps != before) break;
  }
  EXPECT_FALSE(sees());
  show();

  // Manual with a step of 0 casts every frame; with half a second, once in every half second.
  caster->m_UpdateMethod = Raycaster::UpdateMethod::Manual;
  caster->m_UpdateTimeStep = 0.0f;
  Frames(1, 0.125f);
  EXPECT_TRUE(sees());
  hide();
  Frames(1, 0.125f);
  EXPECT_FALSE(sees());
  show();
  caster->m_UpdateTimeStep = 0.5f;
  // Sets the timer to the full interval, so the next frame is due at once instead of after half a
  // second.
  caster->ManualUpdateTime = 0.5f;
  Frames(1, 0.125f);  // due: casts, and the timer starts again
  EXPECT_TRUE(sees());
  hide();
  // The hidden box stays in the list because results are left alone between casts.
  Frames(3, 0.125f);  // 0.125, 0.25, 0.375 seconds on: not due
  EXPECT_TRUE(sees());
  Frames(1, 0.125f);  // half a second on: casts
  EXPECT_FALSE(sees());
  // The casting frame leaves its own 0.125 s on the timer, not 0, so the next cast comes four
  // frames later. Multiples of 0.125 are exact in binary, which allows the exact comparison.
  EXPECT_EQ(caster->ManualUpdateTime, 0.125f);
}

}  // namespace
