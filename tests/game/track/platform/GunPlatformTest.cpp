#include "game/track/platform/GunPlatform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/runner/SimulationArea.h"
#include "game/shooting/BaseShooter.h"
#include "game/track/minions/CloneMinion.h"
#include "game/track/minions/Minion.h"
#include "game/track/platform/Buff.h"
#include "game/track/platform/ConveyorReward.h"
#include "game/track/platform/SimulationTrigger.h"
#include "tests/game/support/GateFixture.h"

using namespace Orvane;
using RunnerGenerator::CloneMinion;
using RunnerGenerator::ConveyorReward;
using RunnerGenerator::GunPlatform;
using RunnerGenerator::Minion;

namespace {

class GunPlatformTest : public Testing::GateFixture {
 protected:
  // A simulation area: its entrance at z = 20, the gun platform on its start pad at z = 30 and
  // the slots `slots` (template names) 3 apart after it, the last one stopping the platform
  // when `lastStops`; a minion at the origin with clones of its own pool.
  void MakeSection(const std::vector<std::string>& slots, bool lastStops, int pool = 64) {
    std::string row = R"({"template": "PlatformStart", "name": "Start"})";
    for (size_t i = 0; i < slots.size(); ++i) {
      const bool last = lastStops && i + 1 == slots.size();
      row += Fill(R"(, {"template": "$T", "name": "Slot $I", "transform": {"position": [0, 0, $Z]},
                        "overrides": {"ConveyorReward": {"m_IsLast": $L}}})",
                  {{"T", slots[i]},
                   {"I", std::to_string(i + 1)},
                   {"Z", std::to_string(3 * (i + 1))},
                   {"L", last ? "true" : "false"}});
    }
    ASSERT_EQ(Load(Fill(R"([{"name": "Pool", "components": [{"type": "Pooler", "m_Pools": [
        {"m_ObjectToPool": {"template": "CloneMinion"}, "m_PoolSize": $P}]}]},
      {"template": "Minion", "name": "Minion"},
      {"name": "Section", "transform": {"position": [0, 0, 30]}, "components": [{"type": "SimulationArea",
          "m_GunPlatform": {"ref": "Section/GunPlatform", "component": "GunPlatform"},
          "m_PlatformContainer": {"ref": "Section/Platforms"}, "m_DistanceBetweenPlatforms": 3}],
        "children": [{"template": "SimulationEntrance", "name": "Entrance", "transform": {"position": [0, 0, -10]}},
                     {"template": "GunPlatform", "name": "GunPlatform"},
                     {"name": "Platforms", "children": [$ROW]}]}])",
                        {{"P", std::to_string(pool)}, {"ROW", row}})),
              "");
    platform = Find<GunPlatform>("Section/GunPlatform");
    minion = Find<Minion>("Minion");
    ASSERT_NE(platform, nullptr);
    ASSERT_NE(minion, nullptr);
    Frames(2);
  }

  // `hits` bullets into the minion from behind, a few frames apart.
  void Shoot(int hits) {
    for (int i = 0; i < hits; ++i) {
      minion->Damage(MakeBullet(1), {0, 1, -3});
      Frames(3);
    }
  }

  std::vector<CloneMinion*> ThrownClones() {
    std::vector<CloneMinion*> all, thrown;
    for (const auto& root : TestScene().Roots()) root->FindAllInChildren<CloneMinion>(all);
    for (CloneMinion* clone : all)
      if (clone->GetSceneObject().ActiveInHierarchy()) thrown.push_back(clone);
    return thrown;
  }

  ConveyorReward* Slot(int i) { return Find<ConveyorReward>(("Section/Platforms/Slot " + std::to_string(i)).c_str()); }

  GunPlatform* platform = nullptr;
  Minion* minion = nullptr;
};

// Every clone a shot minion throws rolls, hops and walks up to the platform and pushes it; the
// platform moves over the slots it is pushed across, and each of them gives its reward once
// (a buff's amount into the platform's total, "AddBuff" once), however often it is touched.
TEST_F(GunPlatformTest, ClonesReachAndPushThePlatformAndEachSlotGivesOnce) {
  SetUpgrade("CloneNo", 0.0f);
  MakeSection({"SlotDamage", "SlotFireRate", "SlotRange", "SlotDamage", "SlotDamage", "SlotDamage"}, false);
  Shoot(6);
  const std::vector<CloneMinion*> clones = ThrownClones();
  ASSERT_EQ(clones.size(), 12u);  // the template's 2 a hit, no "CloneNo"
  Frames(60 * 14);
  for (CloneMinion* clone : clones) EXPECT_EQ(clone->m_GunPlatform.Get(), platform);
  EXPECT_EQ(platform->ActivePushes(), 0);
  EXPECT_GT(platform->Travelled(), 6.5f);
  EXPECT_NEAR(platform->GetTransform().Position().z, 30.0f + platform->Travelled(), 1e-3f);

  // The slots reached gave theirs, once; those ahead are untouched. The platform's front edge
  // reaches a slot's trigger 1 unit before the platform stands on it.
  int passed = 0;
  while (passed < 6 && Slot(passed + 1)->m_State != RunnerGenerator::Interactable::State::None) ++passed;
  for (int i = passed + 1; i <= 6; ++i) EXPECT_EQ(Slot(i)->m_State, RunnerGenerator::Interactable::State::None) << i;
  ASSERT_GE(passed, 2);
  EXPECT_GE(platform->Travelled(), 3.0f * passed - 1.1f);
  if (passed < 6) EXPECT_LT(platform->Travelled(), 3.0f * (passed + 1) - 0.9f);
  Engine::Collider& body = *platform->GetSceneObject().Get<Engine::BoxCollider>();
  Slot(1)->OnInteraction(body);
  Slot(2)->OnInteraction(body);
  Frames(40);
  EXPECT_FLOAT_EQ(platform->m_FireRateBuff, 0.5f);
  EXPECT_FLOAT_EQ(platform->m_RangeBuff, passed >= 3 ? 2.0f : 0.0f);
  EXPECT_FLOAT_EQ(platform->m_DamageBuff, 0.5f * static_cast<float>(passed >= 4 ? passed - 2 : 1));
  EXPECT_EQ(m_Log.Count("event AddBuff"), static_cast<size_t>(passed));
  EXPECT_FALSE(Slot(1)->m_Reward->m_Container->ActiveSelf());  // landed on the weapon
}

// A push of `distance` at `speed` lasts distance ÷ speed seconds and spends that much of the
// area's health; each moment it moves the platform by speed x the area's distance per remaining
// health, so with health left h0 it moves distance-per-health x ln(h0 ÷ (h0 - distance)). At
// its end the clone drops off.
TEST_F(GunPlatformTest, APushSpendsTheAreasHealthAndMovesFasterAsItRunsOut) {
  struct Case {
    bool customize;
    float perHealth, moved;
  };
  // Two gaps of 3: distance 6, health 6 (or 2 x 6 per gap).
  const Case cases[] = {{false, 0.0f, 6.0f * std::log(6.0f / 4.0f)}, {true, 6.0f, 6.0f * std::log(12.0f / 10.0f)}};
  SetUpgrade("CloneNo", 0.0f);
  MakeSection({"SlotDamage", "SlotRange"}, true);
  auto* area = Find<RunnerGenerator::SimulationArea>("Section");
  minion->Damage(MakeBullet(1), {0, 1, -3});
  // Held where they are: only the pushes of the test move the platform.
  for (CloneMinion* thrown : ThrownClones()) thrown->StopRoutines();
  CloneMinion* clone = ThrownClones().at(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.customize ? "health per gap" : "health = distance");
    area->m_CustomizeHealth = c.customize;
    area->m_PerHealth = c.perHealth;
    area->OnStart();
    const float health = area->m_TotalHealth, before = platform->Travelled();
    clone->GetSceneObject().SetParent(&platform->GetSceneObject());
    platform->IncreasePushValue(clone, 2.0f, 1.0f);
    Frames(600, 1.0f / 240.0f);  // half a second past the push
    EXPECT_NEAR(area->m_TotalHealth, health - 2.0f, 0.01f);
    EXPECT_NEAR(platform->Travelled() - before, c.moved, 0.02f);
    EXPECT_EQ(platform->ActivePushes(), 0);
    EXPECT_NE(clone->GetSceneObject().Parent(), &platform->GetSceneObject());
  }
}

// The last slot stops the platform: pushes under way end without their clones fainting, the
// clones on it step off, clones still coming stand idle, and all of them leave (back in their
// pool) within a second or so; the entrance lets the squad go. The squad's touch hands the
// weapon over with the buffs, once.
TEST_F(GunPlatformTest, TheLastSlotStopsThePlatformAndTheSquadTakesTheWeaponOnce) {
  SetUpgrade("CloneNo", 0.0f);
  Game::RunnerShooterController::ShootData& shot = Level();
  Game::RunnerShooterController* shooter =
      Managers::LevelManager::Instance()->GetRunner()->m_RunnerShooterController.Get();
  Engine::SceneObject* weapons = Engine::SceneObject::Create("Weapons", &TestScene());
  weapons->SetParent(&shooter->GetSceneObject());
  shooter->m_WeaponContainer = weapons;
  MakeSection({"SlotDamage", "SlotRange"}, true);
  auto* entrance = Find<RunnerGenerator::SimulationTrigger>("Section/Entrance");
  entrance->OnInteraction(*Squad());
  Shoot(10);
  Frames(60 * 14);
  EXPECT_TRUE(platform->m_IsStopped);
  EXPECT_TRUE(entrance->HasReleased());
  EXPECT_NEAR(platform->Travelled(), 5.0f, 0.1f);  // its front edge on the last slot
  EXPECT_EQ(platform->ActivePushes(), 0);
  EXPECT_EQ(ThrownClones().size(), 0u);
  EXPECT_EQ(platform->GetSceneObject().FindInChildren<CloneMinion>(true), nullptr);
  EXPECT_FLOAT_EQ(platform->m_DamageBuff, 0.5f);
  EXPECT_FLOAT_EQ(platform->m_RangeBuff, 2.0f);

  const float damage = shot.m_Damage, range = shot.m_Range, fireRate = shot.m_FireRate;
  Engine::BoxCollider* squad = Squad("Squad 2");
  platform->OnInteraction(*squad);
  platform->OnInteraction(*squad);
  EXPECT_FLOAT_EQ(shot.m_Damage, damage + 0.5f);
  EXPECT_FLOAT_EQ(shot.m_Range, range + 2.0f);
  EXPECT_FLOAT_EQ(shot.m_FireRate, fireRate);
  Frames(60);
  EXPECT_EQ(platform->m_Shooter->GetSceneObject().Parent(), shooter->m_WeaponContainer.Get());
  EXPECT_FALSE(platform->m_Shooter->m_IsSimulationWeapon);
}

// What a section needs is checked at load: a slot names what holds its reward and a platform
// its weapon (errors naming the field); a slot with nothing in its holder only recolours, said
// once with its path.
TEST_F(GunPlatformTest, BrokenSectionDataIsALoadErrorOrOneWarning) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"([{"name": "A", "components": [{"type": "ConveyorReward"}]}])", "m_RewardContainer"},
      {R"([{"name": "B", "components": [{"type": "GunPlatform"}]}])", "m_Shooter"},
      {R"([{"name": "C", "components": [{"type": "Minion", "m_CloneMinion": {"template": "CloneMinion"}}]}])",
       "m_MinionDataList"},
  };
  for (const Case& c : cases) EXPECT_NE(Load(c.json).find(c.error), std::string::npos) << c.json;

  MakeSection({"SlotDamage"}, true);
  ASSERT_EQ(Load(R"([{"template": "SlotPierce", "name": "Empty",
      "overrides": {"ConveyorReward": {"m_GunPlatform": {"ref": "Section/GunPlatform", "component": "GunPlatform"},
                                       "m_RewardContainer": {"ref": "Empty/Visual"}}}}])"),
            "");
  Frames(2);
  EXPECT_EQ(m_Log.Count("Empty: ConveyorReward: no Reward under m_RewardContainer"), 1u);
  auto* empty = Find<ConveyorReward>("Empty");
  empty->OnInteraction(*platform->GetSceneObject().Get<Engine::BoxCollider>());
  Frames(30);
  EXPECT_EQ(empty->m_State, RunnerGenerator::Interactable::State::Interacted);
  EXPECT_EQ(m_Log.Count("event AddSkill"), 0u);
}

}  // namespace
