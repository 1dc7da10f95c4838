/*
 * Drives a runner through the game's events and fixed frame steps, and checks its state, follow
 * speed, camera priorities, weapon and camera shake. The fixture builds the managers, the squad
 * rig, three cameras and a weapon by hand, and the tests then raise the events a running level
 * would raise. State and speed are expected to change within the trigger call, while other effects
 * need frames to pass, so the frame counts between a trigger and its check are part of each test.
 */
#include <gtest/gtest.h>

#include "engine/input/InputQueue.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/flow/CameraShake.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/shooting/RunnerShooterController.h"
#include "tests/game/runner/RunnerRig.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Managers::EventManager;
using Managers::GameManager;
using RunnerGenerator::Runner;

namespace {

// The rig is held by pointer so that it can be built in the constructor body, after the managers
// exist. The other members are plain pointers to components that the fixture never deletes.
class RunnerTest : public Testing::GameFixture {
 protected:
  RunnerTest() {
    Engine::SceneObject* managers = Engine::SceneObject::Create("Managers", &TestScene());
    managers->AddComponent<EventManager>();
    gm = managers->AddComponent<GameManager>();
    level = managers->AddComponent<Managers::LevelManager>();
    rig = std::make_unique<Testing::RunnerRig>(TestScene());
    level->m_Runner = rig->runner;
    for (const char* name : {"Start", "Shooter", "Finish"}) {
      auto* cam =
          Engine::SceneObject::Create(std::string("Cam") + name, &TestScene())->AddComponent<Engine::VirtualCamera>();
      cams.push_back(cam);
    }
    // The order in cams is the order of the names above: 0 start, 1 shooter, 2 finish. Priority()
    // and the shake test index by it. All references are set before the first frame runs.
    rig->runner->m_VCamStart = cams[0];
    rig->runner->m_VCamShooter = cams[1];
    rig->runner->m_VCamFinish = cams[2];
    shooter = rig->runner->GetSceneObject().CreateChild("Shooter")->AddComponent<Game::RunnerShooterController>();
    shooter->m_Container = shooter->GetSceneObject().CreateChild("Weapon");
    rig->runner->m_RunnerShooterController = shooter;
    gm->m_IsGameReady = false;  // no level loop here: the test plays the loop's part
    // Lets the new components start before a test body runs; the first test expects the start
    // camera to have priority 1 already.
    Frames(3);
  }
  int Priority(int i) { return cams[static_cast<size_t>(i)]->Priority(); }
  GameManager* gm;
  Managers::LevelManager* level;
  std::unique_ptr<Testing::RunnerRig> rig;
  std::vector<Engine::VirtualCamera*> cams;
  Game::RunnerShooterController* shooter;
};

TEST_F(RunnerTest, FollowsTheLevelLoopAndSwitchesCameras) {
  EXPECT_EQ(Priority(0), 1);  // the start camera after the runner started
  EXPECT_EQ(rig->follower->FollowSpeed(), 0.0f);
  EventManager::TriggerEvent(Managers::Events::Play.m_Start,
                             Managers::EventParams{{Managers::EventKeys::LevelIndex, 0}});
  // A repeated start must not add up: the speed below is still 7.5, not 15.
  EventManager::TriggerEvent(Managers::Events::Play.m_Start,
                             Managers::EventParams{{Managers::EventKeys::LevelIndex, 0}});  // twice: the same again
  EXPECT_FLOAT_EQ(rig->follower->FollowSpeed(), 7.5f);
  EXPECT_EQ(rig->runner->m_AnimState, Runner::AnimationState::Running);
  EXPECT_EQ(Priority(1), 0);  // the camera switch waits a frame
  Frames(1);
  EXPECT_EQ(Priority(1), 1);
  EXPECT_EQ(Priority(0), 0);
  const float before = rig->follower->Distance();
  Frames(60);
  // 60 frames are one second, so 7.5 units a second gives about 7.5 units. The tolerance of 0.2
  // covers a little more than one frame of travel (7.5 / 60 = 0.125).
  EXPECT_NEAR(rig->follower->Distance() - before, 7.5f, 0.2f);
  EventManager::TriggerEvent(Managers::Events::OnFinish, nullptr);
  EXPECT_EQ(rig->runner->m_State, Runner::State::Finish);
  EventManager::TriggerEvent(Managers::Events::Play.m_End, Managers::EventParams{{Managers::EventKeys::LevelIndex, 0}});
  EXPECT_EQ(rig->follower->FollowSpeed(), 0.0f);
  EXPECT_EQ(rig->runner->m_AnimState, Runner::AnimationState::Idle);
}

TEST_F(RunnerTest, SimulationSectionHidesAndShowsTheWeapon) {
  // The start event is raised without parameters here, so the runner must cope with having no
  // level index.
  EventManager::TriggerEvent(Managers::Events::Play.m_Start, nullptr);
  EventManager::TriggerEvent(Managers::Events::SimulationEnter, nullptr);
  EXPECT_EQ(rig->runner->m_State, Runner::State::Simulation);
  // Only the container below the shooter is switched off, and ActiveSelf reads the container's own
  // flag.
  EXPECT_FALSE(shooter->m_Container->ActiveSelf());
  EXPECT_EQ(rig->follower->FollowSpeed(), 0.0f);
  EventManager::TriggerEvent(Managers::Events::SimulationExit, nullptr);
  EXPECT_EQ(rig->runner->m_State, Runner::State::Shooter);
  EXPECT_TRUE(shooter->m_Container->ActiveSelf());
  EXPECT_TRUE(shooter->m_AllowShoot);
}

TEST_F(RunnerTest, KnockBackRunsBackJumpsAndTurnsForwardAfterOneSecond) {
  rig->runner->JumpBack();  // not playing: nothing
  EXPECT_EQ(rig->follower->Direction(), Engine::Spline::Direction::Forward);
  // Set by hand because the level loop is held back in the fixture; JumpBack acts only while the
  // game is playing.
  gm->m_State = GameManager::State::Playing;
  EventManager::TriggerEvent(Managers::Events::Play.m_Start, nullptr);
  // A second of running leaves some track behind the runner to fall back along.
  Frames(60);
  const float at = rig->follower->Distance();
  rig->runner->JumpBack();
  EXPECT_FALSE(shooter->m_AllowShoot);
  Frames(30);
  EXPECT_LT(rig->follower->Distance(), at);
  EXPECT_GT(rig->movement->GetTransform().LocalPosition().y, 0.0f);
  rig->runner->JumpBack();  // a second knock-back inside the window
  // 30 + 35 = 65 frames have passed since the first knock-back, just over a second, but only 35
  // since the second. Facing forward now can therefore only come from the first call's timer,
  // which the second call did not push back.
  Frames(35);
  EXPECT_EQ(rig->follower->Direction(), Engine::Spline::Direction::Forward);  // the first restore
  EXPECT_TRUE(shooter->m_AllowShoot);
}

TEST_F(RunnerTest, DebugKeyFreezesTheForwardMotion) {
  EventManager::TriggerEvent(Managers::Events::Play.m_Start, nullptr);
  Frames(10);
  Engine::InputQueue::KeyDown(Engine::Key::S);
  Frames(1);
  Engine::InputQueue::KeyUp(Engine::Key::S);
  const float at = rig->follower->Distance();
  Frames(30);
  // The key was released during these 30 frames and the runner still stands, so the freeze lasts
  // beyond the key press. The exact comparison holds because no distance at all is added.
  EXPECT_EQ(rig->follower->Distance(), at);
  // A second press, after the release, turns the motion on again.
  Engine::InputQueue::KeyDown(Engine::Key::S);
  Frames(30);
  EXPECT_GT(rig->follower->Distance(), at);
}

TEST_F(RunnerTest, CameraShakeHoldsItsAmplitudeForItsTimeAndTheLastShakeWins) {
  Engine::SceneObject* object = cams[1]->GetSceneObject().CreateChild("ignored");
  (void)object;
  // The noise and the shake sit on the same camera object, and the shake works by setting the
  // noise's amplitude gain.
  auto* noise = cams[1]->GetSceneObject().AddComponent<Engine::CameraNoise>();
  auto* shake = cams[1]->GetSceneObject().AddComponent<Game::CameraShake>();
  EXPECT_EQ(Game::CameraShake::Instance(), shake);
  shake->ShakeCamera(2.0f, 1.0f);
  Frames(30);
  shake->ShakeCamera(0.5f, 0.25f);  // replaces the first
  // The new amplitude is there at once, without a frame in between.
  EXPECT_EQ(noise->m_AmplitudeGain, 0.5f);
  Frames(12);
  EXPECT_EQ(noise->m_AmplitudeGain, 0.5f);
  // 0.25 s is 15 frames. After 12 the gain still holds at full strength, with no fading, and after
  // 12 + 5 = 17 it is zero. The first shake would have lasted 60 frames, so its end time no longer
  // counts.
  Frames(5);
  EXPECT_EQ(noise->m_AmplitudeGain, 0.0f);
}

}  // namespace
