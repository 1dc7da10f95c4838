/*
 * Builds small obstacle scenes from JSON text and checks how enemies, locked gates and hexagons
 * react to hits, to the squad's touch and to level progress. The fixture's helpers load an enemy
 * or a gate and create the squad's collider; the tests then run at least one frame, so that the
 * components have set themselves up, before they check anything. Hits and touches are direct calls
 * to Damage and OnInteraction, so their immediate effects can be checked without flying a bullet
 * or moving the squad. Effects that need time, such as animator changes, thrown plates and their
 * removal, are checked after further frames.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteVariables.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/runner/Runner.h"
#include "game/track/ModuleDamageable.h"
#include "game/track/gates/Gate.h"
#include "game/track/gates/ObstacleGateLock.h"
#include "game/track/obstacles/ObstacleEnemy.h"
#include "game/track/obstacles/ObstacleHexagon.h"
#include "tests/game/support/TrackFixture.h"

using namespace Orvane;
using RunnerGenerator::Interactable;
using RunnerGenerator::ObstacleEnemy;

namespace {

// The JSON refers to objects by path from the root's name, so two enemies in one scene need
// different names, and a second LockedGate in the same scene would clash with the first.
class ObstaclesTest : public Testing::TrackFixture {
 protected:
  // An enemy with its animator on a child, its bar, a Health module of 100 and, optionally, a hat.
  ObstacleEnemy* Enemy(const std::string& name, int type, bool hat = false) {
    // This text holds $N itself, so $N has to be replaced after $HAT has been put in; otherwise
    // the reference would keep the bare placeholder and never reach the enemy's Drop child.
    const char* hatModule = R"(, {"type": "ModuleDropHat", "m_DropType": 2,
        "m_DropHatFeedbacks": {"ref": "$N/Drop", "component": "FeedbackPlayer"}})";
    // EXPECT is used because the ASSERT macros return without a value, which a function returning
    // a pointer can't do. A failed load is therefore reported, and the lookup below still runs.
    EXPECT_EQ(Load(Fill(R"([{"name": "$N", "components": [
        {"type": "ObstacleEnemy", "m_Type": $TYPE, "m_Animator": {"ref": "$N/Model", "component": "Animator"},
         "m_Renderer": {"ref": "$N/Bar", "component": "MeshRenderer"}},
        {"type": "ModuleDamageable", "m_HealhType": 1, "m_MaxHealth": 100}$HAT],
      "children": [{"name": "Model", "components": [{"type": "Animator", "m_Controller": {"asset": "EnemyAnimator"}}],
                    "children": [{"name": "Body", "children": [{"name": "Arm"}]}]},
                   {"name": "Bar", "components": [{"type": "MeshRenderer"}]},
                   {"name": "Drop", "components": [{"type": "FeedbackPlayer"}, {"type": "FeedbackPause"}]}]}])",
                        {{"HAT", hat ? hatModule : ""}, {"N", name}, {"TYPE", std::to_string(type)}})),
              "");
    return Find<ObstacleEnemy>(name.c_str());
  }
  // Reads the value straight from the renderer's property overrides. The entry has to exist
  // already, so a frame must have run since the enemy was loaded.
  static float Bar(ObstacleEnemy* enemy) { return *enemy->m_Renderer->m_Properties.m_Floats.Find("_Percent"); }
  // Sets both the Player layer and the Player tag, so the object passes for the squad whichever of
  // them is looked at. The collider is returned because OnInteraction takes the collider that
  // touched.
  Engine::BoxCollider* Squad() {
    Engine::SceneObject* squad = Engine::SceneObject::Create("Squad", &TestScene());
    squad->SetLayer(Engine::Layers::NameToLayer("Player"));
    squad->SetTag("Player");
    return squad->AddComponent<Engine::BoxCollider>();
  }
  // A gate behind a lock of `hits` with five plates.
  void LockedGate(int hits) {
    std::string plates, refs;
    for (int i = 0; i < 5; ++i) {
      // The separator goes before every entry but the first, as JSON allows no trailing comma.
      // Plates stand at heights 0 to 4, in the same order as their references, so an index in
      // m_Plates is also the number in the plate's name.
      const std::string n = std::to_string(i), separator = i ? ", " : "";
      plates += separator + Fill(R"({"name": "Plate $I", "transform": {"position": [0, $I, 0]}})", {{"I", n}});
      refs += separator + Fill(R"({"ref": "Gate/Lock/Plate $I"})", {{"I", n}});
    }
    // The lock's own module asks for 10 hits while the gate asks for `hits`; the two differ so
    // that a test can tell which one wins. An ASSERT that fails here leaves only this helper, not
    // the test that called it.
    ASSERT_EQ(Load(Fill(R"([{"name": "Gate", "components": [
        {"type": "BoxCollider", "m_IsTrigger": true},
        {"type": "Gate", "m_Colliders": [{"ref": "Gate", "component": "BoxCollider"}], "m_UseLockObstacle": true,
         "m_LockObstacle": {"ref": "Gate/Lock", "component": "ObstacleGateLock"}, "m_LockObstacleHitCount": $HITS}],
      "children": [{"name": "Lock", "components": [
          {"type": "BoxCollider", "m_IsTrigger": true},
          {"type": "ObstacleGateLock", "m_Colliders": [{"ref": "Gate/Lock", "component": "BoxCollider"}],
           "m_Plates": [$REFS]},
          {"type": "ModuleDamageable", "m_HealhType": 2, "m_MaxHitCount": 10}],
        "children": [$PLATES]}]}])",
                        {{"HITS", std::to_string(hits)}, {"REFS", refs}, {"PLATES", plates}})),
              "");
  }
};

// The bar is the default remap of health over the full health: 3 full, 0.5 half, -2 empty.
TEST_F(ObstaclesTest, EnemyBarFollowsItsHealthAndItFallsWhenBroken) {
  ObstacleEnemy* enemy = Enemy("Enemy", 0);
  Frames(1);
  EXPECT_FLOAT_EQ(Bar(enemy), 3.0f);
  const Engine::Animator* animator = enemy->m_Animator.Get();
  EXPECT_EQ(animator->CurrentStateName(), "Standing");
  enemy->Damage(MakeBullet(50), {});
  // The remap is linear from -2 to 3: with 50 of 100 health left, -2 + 5 × 0.5 = 0.5. The bar is
  // already redrawn inside Damage, with no frame in between.
  EXPECT_FLOAT_EQ(Bar(enemy), 0.5f);
  enemy->Damage(MakeBullet(50), {});
  EXPECT_FLOAT_EQ(Bar(enemy), -2.0f);
  EXPECT_EQ(enemy->m_State, Interactable::State::Broken);
  EXPECT_EQ(enemy->m_Type, ObstacleEnemy::Type::Death);
  // The type turns to Death within the hit itself, but the animator needs frames to take up its
  // integer and change state.
  Frames(2);
  EXPECT_EQ(animator->GetInteger("State"), 2);
  EXPECT_EQ(animator->CurrentStateName(), "Death");
}

TEST_F(ObstaclesTest, AimingEnemyTurnsItsAnimatorSixtyDegrees) {
  ObstacleEnemy* enemy = Enemy("Enemy", 1);
  Frames(1);
  // The turn is read on the Model child that carries the animator, as a local angle, so it is
  // measured apart from the enemy's own rotation.
  EXPECT_NEAR(enemy->m_Animator->GetTransform().LocalEulerAngles().y, 60.0f, 1e-3f);
  EXPECT_EQ(enemy->m_Animator->CurrentStateName(), "Aiming");
}

// Three plates of five stand; each hit sends the last one flying; the third breaks the lock and
// opens the gate.
TEST_F(ObstaclesTest, LockShowsItsHitCountOfPlatesAndItsLastHitOpensTheGate) {
  LockedGate(3);
  Frames(1);
  auto* lock = Find<RunnerGenerator::ObstacleGateLock>("Gate/Lock");
  auto* gateCollider = Find<Engine::BoxCollider>("Gate");
  // Keeps plain pointers from before the first hit, since a thrown plate leaves the lock and can
  // no longer be found by its old path. They may be used only until the plates are destroyed, so
  // the final checks go back to m_Plates.
  std::vector<Engine::SceneObject*> plates;
  for (auto& plate : lock->m_Plates) plates.push_back(plate.Get());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(plates[static_cast<size_t>(i)]->ActiveSelf(), i < 3) << i;
  EXPECT_EQ(lock->tempList.size(), 3u);
  EXPECT_FALSE(gateCollider->IsEnabled());
  // The lock starts from 10 in its JSON, so 3 here shows that the gate has handed its count over
  // by the end of the first frame.
  EXPECT_FLOAT_EQ(lock->m_ModuleDamageable->m_MaxHitCount, 3.0f);  // the gate's count, not the lock's own

  Bullet* bullet = MakeBullet(1);
  lock->Damage(bullet, {});
  EXPECT_EQ(lock->tempList.size(), 2u);
  EXPECT_EQ(plates[2]->Parent(), nullptr);
  // The plates are loaded as bare objects with only a position, so the body and the collider found
  // here were added by the throw.
  ASSERT_NE(plates[2]->Get<Engine::Rigidbody>(), nullptr);
  EXPECT_NE(plates[2]->Get<Engine::BoxCollider>(), nullptr);
  Frames(2);
  const Engine::Vector3 v = plates[2]->Get<Engine::Rigidbody>()->Velocity();
  // Speeds are checked as ranges: upwards between 4 and 9 two frames after the hit, and sideways
  // at most 7.5 either way.
  EXPECT_GT(v.y, 4.0f);
  EXPECT_LT(v.y, 9.0f);
  EXPECT_LE(std::fabs(v.x), 7.5f);
  lock->Damage(bullet, {});
  EXPECT_EQ(lock->m_State, Interactable::State::None);
  EXPECT_FALSE(gateCollider->IsEnabled());
  lock->Damage(bullet, {});
  EXPECT_EQ(lock->m_State, Interactable::State::Broken);
  EXPECT_EQ(plates[0]->Parent(), nullptr);
  EXPECT_TRUE(lock->tempList.empty());
  // Opening the gate means that its own trigger works again while the lock's is switched off;
  // until the last hit it is the gate's trigger that is off.
  EXPECT_TRUE(gateCollider->IsEnabled());
  EXPECT_FALSE(Find<Engine::BoxCollider>("Gate/Lock")->IsEnabled());
  EXPECT_EQ(plates[3]->Parent(), &lock->GetSceneObject());  // hidden plates stay
  lock->Damage(bullet, {});                                 // nothing left to drop
  // At 60 frames a second this is five seconds and ten frames, enough for the thrown plates to be
  // gone. Their references then read as empty, while plate 3, which was never thrown, is still
  // there.
  Frames(5 * 60 + 10);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(lock->m_Plates[static_cast<size_t>(i)]) << "plate " << i << " stays";
  EXPECT_TRUE(lock->m_Plates[3]);
}

TEST_F(ObstaclesTest, SecondTouchOfALockBreaksItsGate) {
  LockedGate(3);
  Frames(1);
  auto* lock = Find<RunnerGenerator::ObstacleGateLock>("Gate/Lock");
  auto* gate = Find<RunnerGenerator::Gate>("Gate");
  Engine::BoxCollider* squad = Squad();
  lock->OnInteraction(*squad);
  EXPECT_EQ(gate->m_State, Interactable::State::None);
  lock->OnInteraction(*squad);
  // No bullet was fired, so this count comes from the touches alone. Two touches break the gate
  // although the lock would take three hits. A gate broken this way has its trigger off, unlike
  // one opened by shooting.
  EXPECT_EQ(lock->m_CurrentHitCount, 2);
  EXPECT_EQ(gate->m_State, Interactable::State::Broken);
  EXPECT_FALSE(Find<Engine::BoxCollider>("Gate")->IsEnabled());
}

TEST_F(ObstaclesTest, HexagonGrowsTougherWithEveryLoopOfTheLevels) {
  // Both values are set before the hexagon is loaded, so they are in place when it works out its
  // health.
  Data::Remote::RemoteVariables::Instance()->m_Parameters.m_ObstacleHealthIncrease = 20.0f;
  Data::Local::PlayerData::Instance()->m_Data.m_LevelLoopCount = 2;
  ASSERT_EQ(Load(R"([{"name": "Hex", "components": [{"type": "ObstacleHexagon"},
      {"type": "ModuleDamageable", "m_HealhType": 1, "m_MaxHealth": 100}]}])"),
            "");
  Frames(1);
  // Two loops at 20 each give 100 + 2 × 20 = 140; compounding 20 percent would give 144. With a
  // full health of 100, a percentage and plain points come out alike, so this number doesn't tell
  // them apart.
  EXPECT_FLOAT_EQ(Find<Game::ModuleDamageable>("Hex")->m_Health, 140.0f);
}

// Running into an obstacle knocks the squad back, or on the finishing run completes the level;
// an enemy with a hat falls at once, except on the finishing run.
TEST_F(ObstaclesTest, TouchKnocksBackOrCompletesAndAHattedEnemyFalls) {
  auto* managers = TestScene().Find("Managers");
  auto* gm = managers->AddComponent<Managers::GameManager>();
  gm->m_IsGameReady = false;
  auto* level = managers->AddComponent<Managers::LevelManager>();
  auto* track = Engine::SceneObject::Create("Track", &TestScene())->AddComponent<Engine::Spline>();
  track->m_Points = {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}};
  Engine::SceneObject* runnerObject = Engine::SceneObject::Create("Runner", &TestScene());
  auto* follower = runnerObject->AddComponent<Engine::SplineFollower>();
  follower->m_Spline = track;
  auto* runner = runnerObject->AddComponent<RunnerGenerator::Runner>();
  runner->m_SplineController = follower;
  level->m_Runner = runner;
  // Each touch leaves its enemy Interacted or Broken, so every case gets a fresh one.
  ObstacleEnemy* plain = Enemy("Plain", 0);
  ObstacleEnemy* hatted = Enemy("Hatted", 0, true);
  ObstacleEnemy* finishing = Enemy("Finishing", 0, true);
  Frames(2);
  // The state is written by hand after the first frames, so nothing the managers do while starting
  // up can replace it before the touches.
  gm->m_State = Managers::GameManager::State::Playing;
  Engine::BoxCollider* squad = Squad();

  plain->OnInteraction(*squad);
  // The knock-back shows at once as the follower running backwards along the track, without a
  // frame passing.
  EXPECT_EQ(follower->Direction(), Engine::Spline::Direction::Backward);
  EXPECT_EQ(plain->m_State, Interactable::State::Interacted);
  int drops = 0;
  Find<Engine::FeedbackPlayer>("Hatted/Drop")->OnPlay().Add([&drops] { ++drops; });
  hatted->OnInteraction(*squad);
  EXPECT_EQ(hatted->m_State, Interactable::State::Broken);
  EXPECT_EQ(hatted->m_Type, ObstacleEnemy::Type::Death);
  EXPECT_EQ(drops, 2);  // the break (AfterBroke), then the touch itself

  // This enemy wears a hat too, so ending as Interacted rather than Broken shows that the
  // finishing run, and not a missing hat, keeps it standing.
  runner->m_State = RunnerGenerator::Runner::State::Finish;
  finishing->OnInteraction(*squad);
  EXPECT_EQ(gm->m_State, Managers::GameManager::State::Completed);
  EXPECT_EQ(finishing->m_State, Interactable::State::Interacted);
}

}  // namespace
