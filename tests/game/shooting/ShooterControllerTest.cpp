#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/feedback/FeedbackPlayer.h"
#include "engine/input/InputInjector.h"
#include "game/data/IncrementalManager.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteVariables.h"
#include "game/shooting/Skill.h"
#include "tests/game/shooting/ShootingFixture.h"

using namespace Orvane;
using Managers::GameManager;
using State = Managers::GameManager::State;

namespace {

class ShooterControllerTest : public Testing::ShootingFixture {
 protected:
  ShooterControllerTest() { MakeRunner(); }
};

// Bullets per second = fire rate x shot events per cycle of the firing clip / the cycle's
// length x muzzle points of the pattern, for each of the shipped weapon stages.
TEST_F(ShooterControllerTest, ShotsPerSecondFollowTheFireRateAndTheFiringClip) {
  SetState(State::Playing);
  for (size_t stage = 0; stage < shooter->m_EvolveDataList.size(); ++stage) {
    TakeStage(stage);
    Game::BaseShooter& weapon = *Stage(stage);
    const float cycle = FiringClip(weapon)->m_Length;
    const size_t points = weapon.m_Spreads[static_cast<size_t>(weapon.m_ShootType)].m_Points.size();
    for (float rate : {1.0f, 5.0f, 30.0f}) {
      shooter->m_ShootData.m_FireRate = rate;
      StepSeconds(1.0f);
      const int64_t before = shooter->BulletsFired();
      constexpr float SECONDS = 20.0f;
      StepSeconds(SECONDS);
      const double measured = static_cast<double>(shooter->BulletsFired() - before) / SECONDS;
      const double expected = rate * ShotEvents(weapon) / cycle * static_cast<double>(points);
      EXPECT_NEAR(measured / expected, 1.0, 0.02) << weapon.Name() << " at fire rate " << rate;
    }
  }
}

// No bullet leaves at fire rate 0, outside Playing, with shooting not allowed or the weapon put
// away; the weapon's animation gets a fire rate of 0 then.
TEST_F(ShooterControllerTest, NoBulletLeavesUnlessPlayedAllowedAndShown) {
  struct Case {
    const char* name;
    State state;
    float rate;
    bool allow, shown;
  };
  const Case cases[] = {
      {"rate 0", State::Playing, 0.0f, true, true},    {"tap to play", State::WaitingTapToPlay, 5, true, true},
      {"set-up", State::LevelSetingUp, 5, true, true}, {"player act", State::WaitingPlayerAct, 5, true, true},
      {"finishing", State::Finishing, 5, true, true},  {"completed", State::Completed, 5, true, true},
      {"failed", State::Failed, 5, true, true},        {"not allowed", State::Playing, 5, false, true},
      {"weapon away", State::Playing, 5, true, false},
  };
  for (const Case& c : cases) {
    SetState(c.state);
    shooter->m_ShootData.m_FireRate = c.rate;
    if (!c.shown) shooter->Hide();
    shooter->m_AllowShoot = c.allow;
    StepSeconds(1.0f);
    const int64_t before = shooter->BulletsFired();
    StepSeconds(2.0f);
    EXPECT_EQ(shooter->BulletsFired(), before) << c.name;
    EXPECT_EQ(ActiveBullets(), 0u) << c.name;
    if (c.shown) EXPECT_EQ(Stage(0)->m_WeaponAnimator->GetFloat("FireRate"), 0.0f) << c.name;
    shooter->Show();
  }
  SetState(State::Playing);
  shooter->m_ShootData.m_FireRate = 5.0f;
  StepSeconds(1.0f);
  EXPECT_GT(shooter->BulletsFired(), 0);  // and the same rig fires once all holds
}

// The weapon's animation calls Shoot at each shot event, and an event may come while fire is
// held (a cycle begun before the hold). Whatever holds fire refuses that shot too: a weapon
// change by evolution, a knock-back and the weapon put away each fire nothing until they end,
// and the same call fires again after.
TEST_F(ShooterControllerTest, AShotEventWhileFireIsHeldFiresNothing) {
  struct Case {
    const char* name;
    std::function<void()> hold;
    std::function<void()> release;
  };
  const Case cases[] = {
      {"weapon change",
       [&] {
         shooter->m_ShootData.SetDamage(shooter->m_EvolveDataList[1].m_TriggerValue);
         Step(1);
         ASSERT_TRUE(shooter->IsChangingWeapon());
       },
       [&] { StepSeconds(0.5f); }},
      {"knock-back", [&] { runner->JumpBack(); }, [&] { StepSeconds(1.1f); }},
      {"weapon away", [&] { shooter->Hide(); }, [&] { shooter->Show(); }},
  };
  SetState(State::Playing);
  // No shot events of its own: only the calls below fire.
  shooter->m_ShootData.m_FireRate = 0.0f;
  StepSeconds(1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int64_t before = shooter->BulletsFired();
    shooter->Shoot();
    ASSERT_GT(shooter->BulletsFired(), before);
    c.hold();
    before = shooter->BulletsFired();
    shooter->Shoot();
    EXPECT_EQ(shooter->BulletsFired(), before);
    c.release();
    shooter->Shoot();
    EXPECT_GT(shooter->BulletsFired(), before);
  }
}

// Crossing a stage's trigger swaps the weapon models, plays the change feedbacks, announces the
// weapon and holds fire for 0.4 s; lowering the damage falls back; below every trigger the
// weapon stays.
TEST_F(ShooterControllerTest, EvolutionSwapsTheWeaponAndHoldsFireDuringTheChange) {
  SetState(State::Playing);
  shooter->m_ShootData.m_FireRate = 10.0f;
  StepSeconds(1.0f);
  ASSERT_EQ(shooter->CurrentStage(), 0);
  ASSERT_EQ(recorder->m_Weapons.size(), 1u);
  auto* change = runner->GetTransform()
                     .Find("Movement/Shooter/Feedbacks/ChangeWeapon")
                     ->GetSceneObject()
                     .Get<Engine::FeedbackPlayer>();

  shooter->m_ShootData.IncreaseDamage(shooter->m_EvolveDataList[1].m_TriggerValue);
  Step(1);
  EXPECT_EQ(shooter->CurrentStage(), 1);
  ASSERT_EQ(recorder->m_Weapons.size(), 2u);
  EXPECT_EQ(recorder->m_Weapons[1], Stage(1));
  EXPECT_TRUE(change->IsPlaying());
  EXPECT_FALSE(Stage(0)->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(Stage(1)->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(shooter->m_AllowShoot);
  const int64_t atChange = shooter->BulletsFired();
  StepSeconds(0.38f);
  EXPECT_EQ(shooter->BulletsFired(), atChange);  // no shot during the change
  StepSeconds(0.1f);
  EXPECT_TRUE(shooter->m_AllowShoot);
  StepSeconds(0.5f);
  EXPECT_GT(shooter->BulletsFired(), atChange);

  shooter->m_ShootData.SetDamage(1.5f);
  Step(1);
  EXPECT_EQ(shooter->CurrentStage(), 0);
  EXPECT_EQ(recorder->m_Weapons.back(), Stage(0));
  EXPECT_TRUE(Stage(0)->GetSceneObject().ActiveSelf());
  shooter->m_ShootData.SetDamage(0.5f);
  StepSeconds(1.0f);
  EXPECT_EQ(shooter->CurrentStage(), 0);
  EXPECT_EQ(recorder->m_Weapons.size(), 3u);
}

// The change feedbacks play while the game is played or waits for the tap, not during set-up;
// two stages sharing one weapon both point at the first of them.
TEST_F(ShooterControllerTest, ChangeFeedbacksFollowTheStateAndSharedWeaponsUseTheFirstEntry) {
  auto* change = runner->GetTransform()
                     .Find("Movement/Shooter/Feedbacks/ChangeWeapon")
                     ->GetSceneObject()
                     .Get<Engine::FeedbackPlayer>();
  struct Case {
    State state;
    bool plays;
  };
  size_t stage = 0;
  for (const Case& c :
       {Case{State::WaitingTapToPlay, true}, Case{State::LevelSetingUp, false}, Case{State::Playing, true}}) {
    SetState(c.state);
    change->StopFeedbacks();
    stage = (stage + 1) % shooter->m_EvolveDataList.size();
    shooter->m_ShootData.SetDamage(shooter->m_EvolveDataList[stage].m_TriggerValue);
    Step(1);
    EXPECT_EQ(change->IsPlaying(), c.plays) << static_cast<int>(c.state);
  }
  shooter->m_EvolveDataList[2].m_Shooter = Stage(1);
  shooter->m_ShootData.SetDamage(100.0f);
  Step(1);
  EXPECT_EQ(shooter->CurrentStage(), 2);
  EXPECT_EQ(shooter->currentShooterIndex, 1);
  EXPECT_EQ(shooter->GetCurrentShooter(), Stage(1));
  EXPECT_EQ(shooter->nextShooterIndex, 2);
}

// The fly-in carries a platform's weapon along an arc about 5.8 units above the straight path
// to the squad in 0.5 s, makes it the current stage's weapon, leaves the replaced one off at
// zero scale, and holds fire for the refresh after it.
TEST_F(ShooterControllerTest, ChangeWeaponFliesThePlatformWeaponIn) {
  SetState(State::Playing);
  shooter->m_ShootData.m_FireRate = 10.0f;
  StepSeconds(1.0f);
  Engine::SceneObject* platform = Engine::SceneObject::Create("Platform", &TestScene());
  platform->GetTransform().SetPosition({6, 0, 30});
  Engine::SceneObject* object = Engine::Instantiate(Template("WeaponCannon"), &platform->GetTransform());
  auto* weapon = object->Get<Game::BaseShooter>();
  weapon->m_IsSimulationWeapon = true;
  object->GetTransform().SetLocalEulerAngles({0, 90, 0});
  Step(1);
  EXPECT_FALSE(weapon->runnerShooterController);
  Game::BaseShooter* old = Stage(0);
  const Engine::Vector3 start = object->GetTransform().Position();
  const Engine::Vector3 end = shooter->GetTransform().Position();
  shooter->ChangeWeapon(weapon);
  float highest = 0.0f;
  for (int i = 0; i < 40; ++i) {
    const Engine::Vector3 p = object->GetTransform().Position();
    const float along = std::clamp((start.z - p.z) / (start.z - end.z), 0.0f, 1.0f);
    highest = std::max(highest, p.y - (start.y + (end.y - start.y) * along));
    Step(1);
  }
  EXPECT_NEAR(highest, 5.8f, 0.3f);
  EXPECT_EQ(object->Parent(), shooter->m_WeaponContainer.Get());
  EXPECT_TRUE(glm::length(object->GetTransform().LocalPosition()) < 1e-5f);
  EXPECT_GT(std::abs(object->GetTransform().LocalRotation().w), 0.99999f);
  EXPECT_FALSE(weapon->m_IsSimulationWeapon);
  EXPECT_EQ(weapon->runnerShooterController.Get(), shooter);
  EXPECT_EQ(shooter->m_EvolveDataList[0].m_Shooter.Get(), weapon);
  EXPECT_FALSE(old->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(glm::length(old->GetTransform().LocalScale()) < 1e-5f);
  EXPECT_FALSE(shooter->m_AllowShoot);  // the refresh after the flight
  const int64_t landed = shooter->BulletsFired();
  StepSeconds(0.6f);
  EXPECT_TRUE(shooter->m_AllowShoot);
  EXPECT_GT(shooter->BulletsFired(), landed);  // the new weapon fires
}

// A platform's gun brings buffs whose damage may cross a stage's trigger while it flies in: it
// lands first, and the stage's weapon that follows keeps the gun's skills.
TEST_F(ShooterControllerTest, AStageReachedDuringTheFlightWaitsForTheLandingAndKeepsTheSkills) {
  SetState(State::Playing);
  StepSeconds(1.0f);
  ASSERT_EQ(shooter->CurrentStage(), 0);
  Engine::SceneObject* platform = Engine::SceneObject::Create("Platform", &TestScene());
  platform->GetTransform().SetPosition({0, 0, 30});
  auto* weapon = Engine::Instantiate(Template("WeaponCannon"), &platform->GetTransform())->Get<Game::BaseShooter>();
  weapon->m_IsSimulationWeapon = true;
  Engine::SceneObject* slot = Engine::Instantiate(Template("SlotPierce"), &platform->GetTransform());
  auto* pierce = slot->FindInChildren<RunnerGenerator::Skill>(true);
  ASSERT_NE(pierce, nullptr);
  Step(1);
  weapon->AddSkill(pierce);

  shooter->ChangeWeapon(weapon);
  shooter->m_ShootData.IncreaseDamage(shooter->m_EvolveDataList[1].m_TriggerValue);
  Step(5);
  EXPECT_EQ(shooter->CurrentStage(), 0);  // still in the air
  StepSeconds(1.5f);
  EXPECT_EQ(shooter->CurrentStage(), 1);
  ASSERT_NE(shooter->GetCurrentShooter(), nullptr);
  EXPECT_TRUE(shooter->GetCurrentShooter()->HasSkill(RunnerGenerator::Skill::SkillType::Pierce));
  EXPECT_EQ(weapon->GetSceneObject().Parent(), shooter->m_WeaponContainer.Get());  // it landed first
  EXPECT_FALSE(shooter->IsChangingWeapon());
}

// Each frame the range wall stands at z = range; in debug mode D adds 0.25 to the fire rate.
TEST_F(ShooterControllerTest, RangeWallFollowsTheRangeAndTheDebugKeyRaisesTheFireRate) {
  shooter->m_ShootData.SetRange(33.0f);
  Step(1);
  EXPECT_FLOAT_EQ(shooter->m_RangeWall->GetTransform().LocalPosition().z, 33.0f);
  auto* remote = Data::Remote::RemoteVariables::Instance();
  ASSERT_NE(remote, nullptr);
  for (bool debug : {false, true}) {
    remote->m_Parameters.m_IsDebug = debug;
    const float before = shooter->m_ShootData.m_FireRate;
    Engine::InputInjector::PressKey(Engine::Key::D);
    Step(3);
    EXPECT_FLOAT_EQ(shooter->m_ShootData.m_FireRate, before + (debug ? 0.25f : 0.0f)) << debug;
  }
  remote->m_Parameters.m_IsDebug = false;
}

// Bullets that hit nothing end at the range wall: none flies past it, and all are off soon
// after firing stops.
TEST_F(ShooterControllerTest, BulletsEndAtTheRangeWall) {
  SetState(State::Playing);
  shooter->m_ShootData.m_FireRate = 8.0f;
  shooter->m_ShootData.SetRange(15.0f);
  float farthest = 0.0f;
  for (int i = 0; i < 180; ++i) {
    Step(1);
    for (const auto& copy : pooler->m_Pools[0].m_PooledObjects)
      if (copy->ActiveSelf()) farthest = std::max(farthest, copy->GetTransform().Position().z);
  }
  EXPECT_GT(farthest, 12.0f);
  EXPECT_LT(farthest, 15.0f + 1.0f);
  SetState(State::Completed);
  StepSeconds(1.0f);
  EXPECT_EQ(ActiveBullets(), 0u);
}

// The real game: the level's set-up ends with the upgrades' damage, fire rate and range, and
// an upgrade bought later reloads them (what gates added is replaced).
using ShotDataFromUpgradesTest = Testing::GameFixture;

TEST_F(ShotDataFromUpgradesTest, TakenAtSetUpAndAfterEachUpgrade) {
  StartGame();
  Game::RunnerShooterController* shooter = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    auto* gm = GameManager::Instance();
    if (!gm || gm->m_State != State::WaitingTapToPlay) return false;
    auto* level = Managers::LevelManager::Instance();
    auto* runner = level ? level->GetRunner() : nullptr;
    shooter = runner ? runner->m_RunnerShooterController.Get() : nullptr;
    return shooter != nullptr;
  }));
  auto* upgrades = IncrementalIdle::IncrementalManager::Instance();
  ASSERT_NE(upgrades, nullptr);
  auto value = [&](const char* id) { return upgrades->GetProperty(id)->GetCurrentValue()->m_Value; };
  EXPECT_FLOAT_EQ(shooter->m_ShootData.m_Damage, value("Damage"));
  EXPECT_FLOAT_EQ(shooter->m_ShootData.m_FireRate, value("FireRate"));
  EXPECT_FLOAT_EQ(shooter->m_ShootData.m_Range, value("Range"));
  shooter->m_ShootData.IncreaseFireRate(3.0f);  // a gate
  Data::Local::PlayerData::Instance()->m_Data.m_Currencies.m_Coin.m_Value = 1000000;
  upgrades->IncrementValue("Range");
  EXPECT_FLOAT_EQ(shooter->m_ShootData.m_Range, value("Range"));
  EXPECT_GT(value("Range"), 20.0f);
  EXPECT_FLOAT_EQ(shooter->m_ShootData.m_FireRate, value("FireRate"));
}

}  // namespace
