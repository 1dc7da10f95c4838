#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/LevelManager.h"
#include "game/physics/Pooler.h"
#include "game/shooting/BaseShooter.h"
#include "game/shooting/Pierce.h"
#include "game/shooting/RangeWall.h"
#include "game/shooting/Ricochet.h"
#include "game/track/Interactable.h"
#include "game/track/platform/ConveyorReward.h"
#include "game/track/platform/GunPlatform.h"
#include "tests/game/support/TrackFixture.h"

using namespace Orvane;
using Engine::Vector3;
using RunnerGenerator::Interactable;

namespace {

class SkillTest : public Testing::TrackFixture {
 protected:
  SkillTest() {
    Engine::SceneObject* managers = TestScene().Find("Managers");
    auto* level = managers->AddComponent<Managers::LevelManager>();
    level->m_PoolObjectsContainer = Engine::SceneObject::Create("Pool", &TestScene());
    m_Bullets = Engine::SceneObject::Create("Bullets", &TestScene())->AddComponent<Managers::Pooler>();
    Engine::TemplateRef bullet;
    bullet.m_Template = Engine::TemplateLibrary::Get().Find("Bullet");
    m_Bullets->m_Pools.push_back({{}, bullet, 8, 0});
    m_Bullets->FillPools();
  }

  // A crate at `at` that takes any number of hits, each one written down.
  Interactable* Block(const std::string& name, const Vector3& at) {
    EXPECT_EQ(
        Load(
            Fill(R"([{"name": "$N", "layer": "Interactable", "transform": {"position": [$X, $Y, $Z]},
      "components": [{"type": "BoxCollider", "m_IsTrigger": true, "m_Size": [1.2, 2, 1.2]},
        {"type": "Obstacle", "m_InteractionLayers": ["Player"], "m_Colliders": [{"ref": "$N", "component": "BoxCollider"}]},
        {"type": "ModuleDamageable", "m_MaxHitCount": 1000}]}])",
                 {{"N", name}, {"X", std::to_string(at.x)}, {"Y", std::to_string(at.y)}, {"Z", std::to_string(at.z)}})),
        "");
    Interactable* block = Find<Interactable>(name.c_str());
    block->OnDamageAction.Add(Core::Callback<float>::Make(this, static_cast<int>(m_Hit.size() + 1),
                                                          [this, name](float) { m_Hit.push_back(name); }));
    return block;
  }

  // A skill of `type` standing in a slot, searching the interactable layer.
  template <class T>
  T* Source(const char* fields) {
    EXPECT_EQ(
        Load(Fill(R"([{"name": "Source", "components": [{"type": "$T", "m_InteractableLayers": ["Interactable"]$F}]}])",
                  {{"T", std::is_same_v<T, RunnerGenerator::Pierce> ? "Pierce" : "Ricochet"}, {"F", fields}})),
        "");
    return Find<T>("Source");
  }

  // A pooled bullet at (0, 1, 0) carrying a copy of `skill`, fired along +z as a weapon fires it;
  // flown until it is off (at most two seconds).
  Bullet* FireWith(RunnerGenerator::Skill* skill) {
    Engine::SceneObject* object = m_Bullets->GetPooledObject(0);
    object->GetTransform().SetPositionAndRotation({0, 1, 0}, Engine::Math::LookRotation({0, 0, 1}));
    auto* bullet = object->Get<Bullet>();
    bullet->m_Value = 1.0f;
    bullet->AddSkillToBullet(skill);
    bullet->m_Rb->AddForce(Vector3(0, 0, 1000), Engine::ForceMode::Force);
    for (int i = 0; i < 120 && object->ActiveSelf(); ++i) Frames(1);
    return bullet;
  }

  Managers::Pooler* m_Bullets = nullptr;
  std::vector<std::string> m_Hit;
};

// A pierce bullet damages every object on its line, once each, and flies on until its count
// runs out (ending at the last one) or until the range wall.
TEST_F(SkillTest, PierceDamagesEverythingOnItsLineUntilTheRangeWallOrItsCount) {
  struct Case {
    int pierceCount;
    std::vector<std::string> hit;
  };
  const Case cases[] = {{20, {"B4", "B8", "B12", "B16"}}, {1, {"B4", "B8"}}, {0, {"B4"}}};
  for (int z = 4; z <= 24; z += 4) Block("B" + std::to_string(z), {0, 1, static_cast<float>(z)});
  ASSERT_EQ(Load(R"([{"name": "Wall", "layer": "RangeWall", "transform": {"position": [0, 1, 18]},
      "components": [{"type": "BoxCollider", "m_IsTrigger": true, "m_Size": [20, 6, 0.2]}, {"type": "RangeWall"}]}])"),
            "");
  auto* source = Source<RunnerGenerator::Pierce>("");
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pierce count " << c.pierceCount);
    source->m_PierceCount = c.pierceCount;
    m_Hit.clear();
    Bullet* bullet = FireWith(source);
    EXPECT_EQ(m_Hit, c.hit);
    EXPECT_FALSE(bullet->GetSceneObject().ActiveSelf());
    EXPECT_LT(bullet->GetTransform().Position().z, 19.0f);
  }
}

// A ricochet bullet goes from each object to the nearest one within its range that is neither
// broken nor the one it has just hit, one hit per bounce and one more that ends it; it may come
// back to an object it hit before, never twice in a row; the flight ends early where nothing is
// left in range.
TEST_F(SkillTest, RicochetBouncesToTheNearestTargetButTheLastWithinRange) {
  Block("A", {0, 1, 5});
  Block("B", {4, 1, 7});                               // 4.5 from A
  Block("C", {4, 1, 11.5f});                           // 4.5 from B, 6.5 from A
  Interactable* broken = Block("Broken", {-3, 1, 6});  // nearer to A than B, but broken
  broken->m_State = Interactable::State::Broken;
  Block("Far", {20, 1, 5});
  auto* source = Source<RunnerGenerator::Ricochet>(R"(, "m_BounceCount": 3, "m_Range": 6)");
  Frames(1);
  struct Case {
    int bounces, range;
    std::vector<std::string> hit;
  };
  const Case cases[] = {
      {3, 6, {"A", "B", "A", "B"}},  // two side by side take turns
      {1, 6, {"A", "B"}},
      {0, 6, {"A"}},
      {3, 3, {"A"}},  // nothing in range of the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bounces << " bounces, range " << c.range);
    source->m_BounceCount = c.bounces;
    source->m_Range = c.range;
    m_Hit.clear();
    Bullet* bullet = FireWith(source);
    EXPECT_EQ(m_Hit, c.hit);
    EXPECT_FALSE(bullet->GetSceneObject().ActiveSelf());
    for (size_t i = 1; i < m_Hit.size(); ++i) {
      EXPECT_NE(m_Hit[i], m_Hit[i - 1]);
      EXPECT_LE(glm::length(TestScene().Find(m_Hit[i])->GetTransform().Position() -
                            TestScene().Find(m_Hit[i - 1])->GetTransform().Position()),
                static_cast<float>(c.range));
    }
  }
}

// A platform given a double shot and a triple shot fires the six-bullet pattern.
TEST_F(SkillTest, DoubleAndTripleShotFromTheSlotsMakeTheDoubleTriplePattern) {
  ASSERT_EQ(Load(R"([{"name": "Section", "components": [{"type": "SimulationArea",
      "m_GunPlatform": {"ref": "Section/GunPlatform", "component": "GunPlatform"},
      "m_PlatformContainer": {"ref": "Section/Platforms"}, "m_DistanceBetweenPlatforms": 3}],
    "children": [{"template": "GunPlatform", "name": "GunPlatform"},
                 {"name": "Platforms", "children": [{"template": "PlatformStart", "name": "Start"},
                   {"template": "SlotDoubleShot", "name": "S1", "transform": {"position": [0, 0, 3]}},
                   {"template": "SlotTripleShot", "name": "S2", "transform": {"position": [0, 0, 6]}}]}]}])"),
            "");
  Frames(2);
  auto* platform = Find<RunnerGenerator::GunPlatform>("Section/GunPlatform");
  Engine::Collider& body = *platform->GetSceneObject().Get<Engine::BoxCollider>();
  for (const char* slot : {"Section/Platforms/S1", "Section/Platforms/S2"})
    Find<RunnerGenerator::ConveyorReward>(slot)->OnInteraction(body);
  Frames(60);
  Game::BaseShooter* weapon = platform->m_Shooter.Get();
  EXPECT_EQ(weapon->m_ShootType, Game::BaseShooter::ShootType::DoubleTriple);
  EXPECT_EQ(weapon->m_OwnSkills.size(), 2u);
  EXPECT_EQ(weapon->m_Spreads.at(static_cast<size_t>(weapon->m_ShootType)).m_Points.size(), 6u);
}

}  // namespace
