#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/spline/SplineFollower.h"
#include "game/core/GameEvents.h"
#include "game/data/RemoteVariables.h"
#include "game/flow/ActionWaitTapToPlay.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopStateDB.h"
#include "game/flow/LevelManager.h"
#include "game/runner/Runner.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Managers::GameManager;
using State = GameManager::State;

namespace {

class LevelEndTest : public Testing::GameFixture {
 protected:
  GameManager* GM() { return GameManager::Instance(); }
  // Starts the game and the first level's run at `runSpeed`, answering the screens as a tap
  // would.
  void Play(float runSpeed) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GM() && GM()->m_State == State::WaitingTapToPlay; }));
    Data::Remote::RemoteVariables::Instance()->m_Parameters.m_RunnerSpeed = runSpeed;
    dynamic_cast<LevelLoop::ActionWaitTapToPlay*>(
        LevelLoop::LevelLoopStateDB::Instance()->GetItem(Managers::Events::WaitTapToPlay.m_State)->m_Action)
        ->m_IsTapToPlayPassed = true;
    ASSERT_TRUE(RunUntil([&] { return GM()->m_State == State::WaitingPlayerAct; }));
    GM()->m_IsPlayerAct = true;
    ASSERT_TRUE(RunUntil([&] { return GM()->m_State == State::Playing; }));
  }
  // Runs frames of `dt` until the level has ended or `gameSeconds` of game time went by.
  void PlayUntilEnded(float dt, double gameSeconds) {
    const double until = Engine::Time::GameTimeD() + gameSeconds;
    while (GM()->m_State == State::Playing && Engine::Time::GameTimeD() < until) Frames(1, dt);
  }
  size_t Count(const std::string& event) {
    size_t n = 0;
    for (const auto& e : Events()) n += e == event || e.rfind(event + " ", 0) == 0;
    return n;
  }
};

// However long its frames, a run crosses the finish line and comes to an end: the line is swept,
// not landed in, and a finishing run carried past its end wall ends at the end of the track (a
// level without its ending run, whose blocks and last ground end the others).
TEST_F(LevelEndTest, EveryFrameTimeCrossesTheFinishAndCompletesTheLevel) {
  struct Case {
    float dt;
    float speed;
    bool overTheWall;
  };
  // Frames past a third of a second run as a third (the engine's longest frame): 10 m a frame at
  // the last speed.
  for (const Case c : {Case{1.0f / 60.0f, 7.5f, false}, Case{0.1f, 7.5f, false}, Case{1.0f / 3.0f, 7.5f, false},
                       Case{0.5f, 30.0f, true}}) {
    SCOPED_TRACE("dt " + std::to_string(c.dt) + ", speed " + std::to_string(c.speed));
    m_Runtime->Scenes().UnloadAll();
    m_Log.Clear();
    Play(c.speed);
    if (c.overTheWall)
      for (const auto& root : Managers::LevelManager::Instance()->GetSceneObject().GetScene().Roots())
        if (root->Name() == "Ending") root->SetActive(false);
    PlayUntilEnded(c.dt, 200.0);
    EXPECT_EQ(GM()->m_State, State::Completed);
    EXPECT_EQ(Count("OnFinish"), 1u);
    Frames(3);
    EXPECT_EQ(Count("LevelCompleteStart"), 1u);
    EXPECT_EQ(Count("LevelFailStart"), 0u);
    // The end wall completes the level, unless a frame carried the squad over it.
    EXPECT_EQ(m_Log.Contains("reached the end of the track"), c.overTheWall);
  }
}

// A squad that never gets anywhere (a run speed of 0) fails its level with a warning once half
// a minute of game time went by without progress.
TEST_F(LevelEndTest, AStalledLevelFailsWithAWarning) {
  Play(0.0f);
  const double start = Engine::Time::GameTimeD();
  PlayUntilEnded(0.05f, 120.0);
  EXPECT_EQ(GM()->m_State, State::Failed);
  EXPECT_NEAR(Engine::Time::GameTimeD() - start, 30.0, 0.1);
  EXPECT_TRUE(m_Log.Contains("has not moved on")) << "no warning";
  Frames(3);
  EXPECT_EQ(Count("LevelFailStart"), 1u);
  EXPECT_EQ(Count("OnFinish"), 0u);
}

}  // namespace
