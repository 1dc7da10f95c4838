#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Schema.h"
#include "game/core/GameEvents.h"
#include "game/shooting/AnimTrigger.h"
#include "game/shooting/Skill.h"
#include "tests/game/shooting/ShootingFixture.h"

using namespace Orvane;
using Game::BaseShooter;
using RunnerGenerator::Skill;
using SkillType = RunnerGenerator::Skill::SkillType;
using State = Managers::GameManager::State;

namespace {

class WeaponTest : public Testing::ShootingFixture {
 protected:
  Skill* MakeSkill(SkillType type, const std::string& name = "Skill") {
    auto* skill = Engine::SceneObject::Create(name, &TestScene())->AddComponent<Skill>();
    skill->m_SkillType = type;
    return skill;
  }
  // A weapon of the game standing alone, as on a gun platform.
  BaseShooter* MakeWeapon(const char* name = "WeaponRifle") {
    Engine::SceneObject* object = Engine::Instantiate(Template(name), &root->GetTransform());
    Step(1);
    return object ? object->Get<BaseShooter>() : nullptr;
  }
  static std::set<std::string> ShownParts(BaseShooter& weapon) {
    std::set<std::string> shown;
    const BaseShooter::GunParts& g = weapon.m_GunParts;
    for (const auto* part : {&g.m_BaseMiddle, &g.m_BaseFront, &g.m_Double, &g.m_DoubleTriple, &g.m_DoubleTripleRicochet,
                             &g.m_DoubleRicochet, &g.m_Ricochet, &g.m_Triple, &g.m_TripleRicochet, &g.m_Pierce})
      if ((*part)->ActiveSelf()) shown.insert((*part)->Name());
    return shown;
  }
};

// The multi-shot skills choose the pattern, whatever their order; every skill kind present
// chooses the gun parts shown.
TEST_F(WeaponTest, SkillsChooseThePatternAndTheGunParts) {
  struct Case {
    std::vector<SkillType> skills;
    BaseShooter::ShootType pattern;
    std::set<std::string> parts;
  };
  const Case cases[] = {
      {{}, BaseShooter::ShootType::Single, {"Core", "Front"}},
      {{SkillType::DoubleShot}, BaseShooter::ShootType::Double, {"Core", "Double"}},
      {{SkillType::TripleShot}, BaseShooter::ShootType::Triple, {"Core", "Triple"}},
      {{SkillType::DoubleShot, SkillType::TripleShot}, BaseShooter::ShootType::DoubleTriple, {"Core", "DoubleTriple"}},
      {{SkillType::TripleShot, SkillType::DoubleShot, SkillType::Ricochet},
       BaseShooter::ShootType::DoubleTriple,
       {"Core", "DoubleTripleRicochet"}},
      {{SkillType::Ricochet, SkillType::DoubleShot}, BaseShooter::ShootType::Double, {"Core", "DoubleRicochet"}},
      {{SkillType::TripleShot, SkillType::Ricochet}, BaseShooter::ShootType::Triple, {"Core", "TripleRicochet"}},
      {{SkillType::Ricochet}, BaseShooter::ShootType::Single, {"Core", "Ricochet"}},
      {{SkillType::Pierce}, BaseShooter::ShootType::Single, {"Front", "Pierce"}},
      {{SkillType::Pierce, SkillType::DoubleShot}, BaseShooter::ShootType::Double, {"Double", "Pierce"}},
  };
  for (const Case& c : cases) {
    BaseShooter* weapon = MakeWeapon();
    for (SkillType type : c.skills) weapon->AddSkill(MakeSkill(type));
    weapon->SetGunVisual();
    EXPECT_EQ(weapon->m_ShootType, c.pattern) << c.parts.size();
    EXPECT_EQ(ShownParts(*weapon), c.parts);
    // Setup reads the scene's skills the same way.
    BaseShooter* fresh = MakeWeapon();
    for (SkillType type : c.skills) fresh->m_OwnSkills.emplace_back(MakeSkill(type));
    fresh->Setup();
    EXPECT_EQ(fresh->m_ShootType, c.pattern);
  }
}

// The same skill object is added once, another of the same kind again; buffs fill the slots in
// order and a buff past the last slot shows nothing.
TEST_F(WeaponTest, SkillsAreAddedOnceAndBuffsFillTheSlotsInOrder) {
  BaseShooter* weapon = MakeWeapon();
  Skill* pierce = MakeSkill(SkillType::Pierce);
  weapon->AddSkill(pierce);
  weapon->AddSkill(pierce);
  EXPECT_EQ(weapon->m_OwnSkills.size(), 1u);
  weapon->AddSkill(MakeSkill(SkillType::Pierce));
  EXPECT_EQ(weapon->m_OwnSkills.size(), 2u);

  ASSERT_EQ(weapon->m_BuffParts.size(), 3u);
  const BaseShooter::BuffType buffs[] = {BaseShooter::BuffType::Range, BaseShooter::BuffType::Damage,
                                         BaseShooter::BuffType::Damage, BaseShooter::BuffType::FireRate};
  for (BaseShooter::BuffType buff : buffs) weapon->AddBuff(buff);
  auto shown = [&](size_t slot, BaseShooter::BuffType type) {
    return weapon->m_BuffParts[slot].m_Parts[static_cast<size_t>(type)]->ActiveSelf();
  };
  EXPECT_TRUE(shown(0, BaseShooter::BuffType::Range));
  EXPECT_TRUE(shown(1, BaseShooter::BuffType::Damage));
  EXPECT_TRUE(shown(2, BaseShooter::BuffType::Damage));
  int parts = 0;
  for (const auto& slot : weapon->m_BuffParts)
    for (const auto& part : slot.m_Parts) parts += part->ActiveSelf();
  EXPECT_EQ(parts, 3);  // the fourth buff found no slot
}

// "AddSkill" and "AddBuff" reach only weapons standing on a platform; the gun parts follow the
// skill half a second later.
TEST_F(WeaponTest, RewardEventsReachOnlySimulationWeapons) {
  BaseShooter* platform = MakeWeapon();
  platform->m_IsSimulationWeapon = true;
  BaseShooter* other = MakeWeapon("WeaponBlaster");
  Skill* triple = MakeSkill(SkillType::TripleShot);
  Managers::EventManager::TriggerEvent(
      Managers::Events::AddSkill,
      Managers::EventParams{{Managers::EventKeys::Skill, Engine::Ref<Engine::Object>(triple)}});
  Managers::EventManager::TriggerEvent(Managers::Events::AddBuff,
                                       Managers::EventParams{{Managers::EventKeys::Buff, 1}});
  EXPECT_EQ(platform->m_OwnSkills.size(), 1u);
  EXPECT_EQ(platform->m_ShootType, BaseShooter::ShootType::Triple);
  EXPECT_TRUE(platform->m_BuffParts[0].m_Parts[1]->ActiveSelf());
  EXPECT_TRUE(other->m_OwnSkills.empty());
  EXPECT_FALSE(other->m_BuffParts[0].m_IsActive);
  StepSeconds(0.4f);
  EXPECT_EQ(ShownParts(*platform), (std::set<std::string>{"Core", "Front"}));
  StepSeconds(0.2f);
  EXPECT_EQ(ShownParts(*platform), (std::set<std::string>{"Core", "Triple"}));
}

// A volley of the runner's weapon: one bullet per muzzle point of the pattern, placed and
// turned as the point, carrying the damage and a bound copy of each skill but the multi-shots;
// a bullet handed out again re-arms the copy it has.
TEST_F(WeaponTest, AVolleyPlacesOneBulletPerMuzzleWithTheDamageAndSkillCopies) {
  MakeRunner();
  BaseShooter* weapon = Stage(0);
  weapon->AddSkill(MakeSkill(SkillType::TripleShot));
  Skill* pierce = MakeSkill(SkillType::Pierce, "Pierce");
  weapon->AddSkill(pierce);
  shooter->m_ShootData.m_Damage = 1.5f;
  SetState(State::Playing);
  ASSERT_EQ(weapon->Shoot(shooter->m_ShootData), 3);
  const auto& spread = weapon->m_Spreads[static_cast<size_t>(BaseShooter::ShootType::Triple)];
  const auto& ring = pooler->m_Pools[0].m_PooledObjects;
  for (size_t i = 0; i < 3; ++i) {
    Engine::SceneObject* bulletObject = ring[i].Get();
    ASSERT_TRUE(bulletObject->ActiveSelf());
    const Engine::Transform& muzzle = spread.m_Points[i]->GetTransform();
    EXPECT_LT(glm::length(bulletObject->GetTransform().Position() - muzzle.Position()), 1e-4f);
    EXPECT_GT(std::abs(glm::dot(bulletObject->GetTransform().Rotation(), muzzle.Rotation())), 0.99999f);
    auto* bullet = bulletObject->Get<Bullet>();
    EXPECT_FLOAT_EQ(bullet->m_Value, 1.5f);
    ASSERT_EQ(bullet->m_Skills.size(), 1u);
    Skill* copy = bullet->m_Skills[0].Get();
    EXPECT_NE(copy, pierce);
    EXPECT_EQ(copy->Source(), pierce);
    EXPECT_EQ(copy->Type(), SkillType::Pierce);
    EXPECT_EQ(copy->m_Bullet.Get(), bullet);
    EXPECT_TRUE(copy->m_SkillActive);
    EXPECT_EQ(copy->GetSceneObject().Parent(), bulletObject);
  }
  // Around the ring once more: the first bullet is handed out again and keeps one copy.
  const size_t children = ring[0]->Children().size();
  for (int volley = 0; volley < POOL_SIZE / 3 + 1; ++volley) weapon->Shoot(shooter->m_ShootData);
  EXPECT_EQ(ring[0]->Children().size(), children);
  EXPECT_EQ(ring[0]->Get<Bullet>()->m_Skills.size(), 1u);
}

// Faults of scene data: a pattern missing for the shoot type and a pool past the pooler are
// load errors naming the field; a muzzle point missing at run time is one error and the other
// points still fire; an event naming no operation is one warning naming object and clip; a
// controller state naming a missing clip is a load error.
TEST_F(WeaponTest, SceneDataFaultsAreLoadErrorsOrOneLineAndNothingCrashes) {
  struct LoadCase {
    const char* name;
    const char* json;
    const char* field;
  };
  const LoadCase loads[] = {
      {"no pattern", R"({"name": "Gun", "components": [{"type": "CustomShooter", "m_ShootType": 2,
         "m_Spreads": [{"m_Points": []}, {"m_Points": []}]}]})",
       "m_Spreads"},
      {"pool past the pooler", R"({"name": "Gun", "components": [{"type": "CustomShooter", "m_BulletPoolIndex": 1,
         "m_Pooler": {"ref": "Pooler", "component": "Pooler"}, "m_Spreads": [{"m_Points": []}]}]})",
       "m_BulletPoolIndex"},
  };
  for (const LoadCase& c : loads) {
    Engine::LoadIssues issues;
    EXPECT_EQ(BuildText(c.json, issues), nullptr) << c.name;
    EXPECT_NE(issues.Summary().find(std::string("field \"") + c.field + "\""), std::string::npos) << issues.Summary();
    EXPECT_NE(issues.Summary().find("\"Gun\""), std::string::npos) << issues.Summary();
  }

  MakeRunner();
  SetState(State::Playing);
  BaseShooter* weapon = Stage(0);
  auto& points = weapon->m_Spreads[0].m_Points;
  points.insert(points.begin(), Engine::Ref<Engine::SceneObject>());
  EXPECT_EQ(weapon->Shoot(shooter->m_ShootData), 1);
  EXPECT_EQ(weapon->Shoot(shooter->m_ShootData), 1);
  EXPECT_EQ(m_Log.Count("Spread Point Not Found"), 1u);

  weapon->m_BulletPoolIndex = 4;
  weapon->Setup();
  weapon->Setup();
  EXPECT_EQ(weapon->Shoot(shooter->m_ShootData), 0);
  EXPECT_EQ(m_Log.Count("CustomShooter.m_BulletPoolIndex: pool 4 is past the pooler's 1 pools"), 1u);
  weapon->m_BulletPoolIndex = 0;

  auto clip = std::make_unique<Engine::AnimationClip>();
  clip->SetAssetName("WeaponTestClip");
  clip->m_Events = {{0.0f, "Shoot"}, {0.5f, "Explode"}};
  Engine::LoadIssues clipIssues;
  clip->Prepare(clipIssues);
  auto controller = std::make_unique<Engine::AnimatorController>();
  controller->SetAssetName("WeaponTestController");
  controller->m_Parameters = {{"FireRate", Engine::AnimatorParameterType::Float, 0.0f}};
  controller->m_States.resize(1);
  controller->m_States[0].m_Name = "Fire";
  controller->m_States[0].m_Clip = clip.get();
  controller->m_States[0].m_SpeedParameter = "FireRate";
  controller->Prepare(clipIssues);
  auto* clipAsset = Engine::AssetDatabase::Get().Add(std::move(clip));
  auto* controllerAsset =
      static_cast<Engine::AnimatorController*>(Engine::AssetDatabase::Get().Add(std::move(controller)));
  (void)clipAsset;
  weapon->m_WeaponAnimator->SetController(controllerAsset);
  const int64_t before = shooter->BulletsFired();
  StepSeconds(2.0f);
  EXPECT_GT(shooter->BulletsFired(), before);  // the clip's good event still fires
  EXPECT_EQ(m_Log.Count("Explode"), 1u);
  for (const auto& line : m_Log.Lines())
    if (line.find("Explode") != std::string::npos) {
      EXPECT_NE(line.find("Weapons/Blaster"), std::string::npos) << line;
      EXPECT_NE(line.find("WeaponTestClip"), std::string::npos) << line;
    }

  Engine::LoadIssues stateIssues;
  stateIssues.SetFile("Broken.json");
  std::string error;
  auto doc = Engine::JsonDocument::Parse(
      R"({"m_States": [{"m_Name": "Fire", "m_Clip": {"asset": "NoSuchFiringClip"}}]})", &error);
  Engine::ObjectTreeBuilder context(TestScene(), stateIssues, "Broken.json");
  Engine::AnimatorController broken;
  Engine::SchemaOf<Engine::AnimatorController>().Read(&broken, doc->Root(), context);
  EXPECT_NE(stateIssues.Summary().find("NoSuchFiringClip"), std::string::npos) << stateIssues.Summary();
}

}  // namespace
