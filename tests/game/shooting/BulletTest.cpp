#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/RegisterComponent.h"
#include "engine/assets/Schema.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleBurst.h"
#include "game/shooting/RangeWall.h"
#include "game/shooting/Skill.h"
#include "tests/game/shooting/ShootingFixture.h"

using namespace Orvane;
using Engine::Vector3;

namespace {

// A skill that only remembers what it was handed.
class ApplyProbe : public RunnerGenerator::Skill {
 public:
  int m_Applies = 0;
  Engine::Component* m_Target = nullptr;
  void Apply(Engine::Component* target) override {
    ++m_Applies;
    m_Target = target;
  }
  static void Describe(Engine::Schema<ApplyProbe>& s) { s.Inherit<RunnerGenerator::Skill>(); }
};

class BulletTest : public Testing::ShootingFixture {
 protected:
  BulletTest() { Engine::RegisterComponent<ApplyProbe>("ApplyProbe"); }

  // A box at z = `z`, `depth` thick, wide and tall enough that a bullet cannot miss it.
  Engine::SceneObject* MakeTarget(const std::string& name, const char* layer, bool trigger, bool damageable,
                                  float z = 5.0f, float depth = 0.2f) {
    Engine::SceneObject* object = Engine::SceneObject::Create(name, &TestScene());
    object->SetLayer(Engine::Layers::NameToLayer(layer));
    object->GetTransform().SetPosition({0, 1, z});
    auto* box = object->AddComponent<Engine::BoxCollider>();
    box->SetSize({4, 4, depth});
    box->SetIsTrigger(trigger);
    if (damageable) object->AddComponent<Testing::DamageProbe>();
    return object;
  }

  // A bullet of the pool at (0, 1, 0), pushed along +z as a weapon pushes it.
  Bullet* Fire(float force, const Vector3& direction = {0, 0, 1}) {
    Engine::SceneObject* object = pooler->GetPooledObject(0);
    object->GetTransform().SetPositionAndRotation({0, 1, 0}, Engine::Math::LookRotation(direction));
    auto* bullet = object->Get<Bullet>();
    bullet->m_Value = 2.5f;
    bullet->m_Rb->AddForce(direction * force, Engine::ForceMode::Force);
    return bullet;
  }

  Engine::ParticleBurst* ImpactBurst() {
    Engine::Transform* impact = pool->GetTransform().Find("BulletImpact");
    return impact ? impact->GetSceneObject().Get<Engine::ParticleBurst>() : nullptr;
  }

  // Fixed steps until the bullet is off or `seconds` have passed; the farthest z it reached.
  float FlyUntilOff(Bullet* bullet, float seconds = 1.0f) {
    float farthest = bullet->GetTransform().Position().z;
    for (int i = 0; i < static_cast<int>(seconds / DT) && bullet->GetSceneObject().ActiveSelf(); ++i) {
      Step(1);
      if (bullet->GetSceneObject().ActiveSelf()) farthest = std::max(farthest, bullet->GetTransform().Position().z);
    }
    return farthest;
  }
};

// What a bullet does with each kind of contact, with and without a skill on board.
TEST_F(BulletTest, ContactRulesForTriggersSolidsAndTheRangeWall) {
  struct Case {
    const char* name;
    const char* layer;
    bool trigger, damageable, rangeWall, skill;
    size_t hits;
    bool staysOn, impact;
    int applies;
  };
  const Case cases[] = {
      {"gate", "Interactable", true, true, false, false, 1, false, true, 0},
      {"gate with a skill", "Interactable", true, true, false, true, 0, true, true, 1},
      {"range wall with a skill", "RangeWall", true, false, true, true, 0, false, false, 0},
      {"trigger off the impact layers", "Default", true, true, false, false, 0, true, false, 0},
      {"solid off the impact layers", "Default", false, false, false, false, 0, false, true, 0},
      {"solid target", "Interactable", false, true, false, false, 1, false, true, 0},
      {"solid without a damageable", "Interactable", false, false, false, false, 0, true, false, 0},
  };
  auto* source = Engine::SceneObject::Create("Probe", &TestScene())->AddComponent<ApplyProbe>();
  for (const Case& c : cases) {
    Engine::SceneObject* target = MakeTarget(c.name, c.layer, c.trigger, c.damageable);
    if (c.rangeWall) target->AddComponent<Game::RangeWall>();
    Bullet* bullet = Fire(700.0f);
    if (c.skill) bullet->AddSkillToBullet(source);
    Step(1);
    Engine::ParticleBurst* impact = ImpactBurst();
    ASSERT_NE(impact, nullptr);
    impact->Clear();
    const int64_t frame = Engine::Time::FrameCount();
    FlyUntilOff(bullet, 0.5f);
    auto* probe = target->Get<Testing::DamageProbe>();
    EXPECT_EQ(probe ? probe->m_Hits.size() : 0u, c.hits) << c.name;
    if (probe && c.hits) EXPECT_FLOAT_EQ(probe->m_Hits[0], 2.5f) << c.name;
    EXPECT_EQ(bullet->GetSceneObject().ActiveSelf(), c.staysOn) << c.name;
    EXPECT_EQ(impact->IsPlaying(), c.impact) << c.name;
    if (c.skill) {
      auto* copy = dynamic_cast<ApplyProbe*>(bullet->m_Skills.at(0).Get());
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->m_Applies, c.applies) << c.name;
      if (c.applies) EXPECT_EQ(copy->m_Target, probe) << c.name;
    }
    EXPECT_LT(Engine::Time::FrameCount() - frame, 30) << c.name;
    bullet->Deactive();
    Destroy(target);
    Step(1);
  }
}

// At every speed the game gives a bullet (the fastest weapon, the ricochet's redirect, the
// bounce-back's largest push; twice each for margin) it never passes through a thin target.
TEST_F(BulletTest, BulletsNeverPassThroughThinTargetsAtAnySpeedTheGameReaches) {
  float weaponForce = 0.0f;
  for (const char* name : {"WeaponBlaster", "WeaponRifle", "WeaponCannon"}) {
    Engine::SceneObject* weapon = Engine::Instantiate(Template(name), &root->GetTransform());
    weaponForce = std::max(weaponForce, weapon->Get<Game::BaseShooter>()->m_BulletSpeed);
    Destroy(weapon);
  }
  const float bounce = std::hypot(2500.0f, 500.0f);
  const float mass = pooler->m_Pools[0].m_PooledObjects[0]->Get<Engine::Rigidbody>()->Mass();
  const float fastest = std::max({weaponForce, 2000.0f, bounce}) / mass * Engine::Time::FixedDeltaTime();
  EXPECT_GT(fastest, 100.0f);  // units per second: several times the target's depth per step
  struct Case {
    const char* layer;
    bool trigger, damageable;
  };
  for (float force : {weaponForce, 2000.0f, bounce, 2.0f * bounce}) {
    for (const Case& c :
         {Case{"Interactable", true, true}, Case{"Interactable", false, true}, Case{"Default", false, false}}) {
      for (float z : {7.0f, 7.9f, 8.33f, 9.1f}) {  // different phases of the steps against the target
        Engine::SceneObject* target = MakeTarget("Thin", c.layer, c.trigger, c.damageable, z, 0.02f);
        Bullet* bullet = Fire(force);
        const float farthest = FlyUntilOff(bullet);
        EXPECT_FALSE(bullet->GetSceneObject().ActiveSelf()) << force << " " << c.layer << " " << z;
        EXPECT_LT(farthest, z) << force << " " << c.layer << " " << z;
        if (c.damageable) EXPECT_EQ(target->Get<Testing::DamageProbe>()->m_Hits.size(), 1u);
        bullet->Deactive();
        Destroy(target);
        Step(1);
      }
    }
  }
}

// Each hand-out starts at rest with gravity off; in flight the bullet faces its velocity, and
// at rest it keeps its last orientation; the offered moves act as stated.
TEST_F(BulletTest, FlightFacesTheVelocityAndTheOfferedMovesWork) {
  Bullet* bullet = Fire(700.0f);
  bullet->m_Rb->SetUseGravity(true);
  Step(3);
  bullet->ChangeBulletDirection({1, 0, 0});
  Step(3);
  EXPECT_NEAR(bullet->m_Rb->Velocity().x, 2000.0f / bullet->m_Rb->Mass() * Engine::Time::FixedDeltaTime(), 1e-2f);
  EXPECT_NEAR(bullet->m_Rb->Velocity().z, 0.0f, 1e-4f);
  EXPECT_GT(glm::dot(bullet->GetTransform().Forward(), Vector3(1, 0, 0)), 0.999f);
  const Engine::Quaternion facing = bullet->GetTransform().Rotation();
  bullet->m_Rb->SetVelocity(Vector3(0.0f));
  bullet->m_Rb->SetUseGravity(false);
  Step(3);
  EXPECT_GT(std::abs(glm::dot(bullet->GetTransform().Rotation(), facing)), 0.99999f);

  bullet->m_Rb->SetUseGravity(true);
  bullet->Deactive();
  Engine::SceneObject* again = pooler->GetPooledObject(0);
  for (int i = 0; i < POOL_SIZE - 1 && again != &bullet->GetSceneObject(); ++i) again = pooler->GetPooledObject(0);
  ASSERT_EQ(again, &bullet->GetSceneObject());
  EXPECT_FALSE(bullet->m_Rb->UseGravity());
  EXPECT_EQ(bullet->m_Rb->Velocity(), Vector3(0.0f));

  bullet->FallAndDeactive(0.3f);
  EXPECT_TRUE(bullet->m_Rb->UseGravity());
  StepSeconds(0.2f);
  EXPECT_TRUE(bullet->GetSceneObject().ActiveSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(bullet->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(bullet->m_Rb->UseGravity());

  // A fall of an earlier flight leaves the next flight alone.
  Bullet* next = Fire(0.0f);
  next->FallAndDeactive(0.2f);
  next->Deactive();
  for (int i = 0; i < POOL_SIZE && next->GetSceneObject().ActiveSelf() == false; ++i) pooler->GetPooledObject(0);
  ASSERT_TRUE(next->GetSceneObject().ActiveSelf());
  StepSeconds(0.4f);
  EXPECT_TRUE(next->GetSceneObject().ActiveSelf());

  next->BounceBack();
  Step(3);
  const float kick = Engine::Time::FixedDeltaTime() / next->m_Rb->Mass();
  EXPECT_TRUE(next->m_Rb->UseGravity());
  EXPECT_GE(next->m_Rb->Velocity().z, 1800.0f * kick - 1e-3f);
  EXPECT_LT(next->m_Rb->Velocity().z, 2500.0f * kick);
  EXPECT_GT(next->m_Rb->Velocity().y, 300.0f * kick - 9.81f * 0.05f);
  EXPECT_LT(next->m_Rb->Velocity().y, 500.0f * kick);
}

// The muzzle effect shows at a bullet's first start only; the impact and muzzle effects are one
// shared burst each per level, made beside the bullets.
TEST_F(BulletTest, TheMuzzleEffectShowsOnTheFirstShotOnlyAndEffectsAreShared) {
  auto* first = Engine::Instantiate(Template("Bullet"), &pool->GetTransform())->Get<Bullet>();
  first->muzzleParticle = Template("BulletImpact");
  first->GetSceneObject().SetActive(false);
  auto* second = Engine::Instantiate(Template("Bullet"), &pool->GetTransform())->Get<Bullet>();
  Engine::ParticleBurst* burst = ImpactBurst();
  ASSERT_NE(burst, nullptr);
  size_t shared = 0;
  for (const auto& child : pool->Children()) shared += child->Name() == "BulletImpact";
  EXPECT_EQ(shared, 1u);  // every bullet of the level throws the same sparks
  (void)second;
  burst->Clear();
  first->GetSceneObject().SetActive(true);
  Step(1);
  EXPECT_TRUE(burst->IsPlaying());
  burst->Clear();
  first->GetSceneObject().SetActive(false);
  first->GetSceneObject().SetActive(true);
  Step(1);
  EXPECT_FALSE(burst->IsPlaying());
}

}  // namespace
