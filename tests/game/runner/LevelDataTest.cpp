/*
 * Checks data that passes through several systems: remote settings that reach the running squad,
 * mistakes in a scene file that reach the log, and a bought upgrade that reaches the save file and
 * comes back after a restart. The tests that play the game start it with StartGame and poll
 * GameManager's state through RunUntil until the wanted phase is reached. The broken scene is
 * loaded directly, without starting the game.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/JsonSceneSource.h"
#include "engine/assets/Resources.h"
#include "engine/services/Application.h"
#include "engine/services/RemoteConfig.h"
#include "engine/spline/SplineFollower.h"
#include "game/core/GameEvents.h"
#include "game/data/IncrementalManager.h"
#include "game/data/PlayerData.h"
#include "game/flow/ActionWaitTapToPlay.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopStateDB.h"
#include "game/flow/LevelManager.h"
#include "game/runner/HorizontalMovementSystem.h"
#include "game/runner/Runner.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Managers::GameManager;

namespace {

class LevelDataTest : public Testing::GameFixture {
 protected:
  // Plays into the first level until the squad runs.
  void PlayFirstLevel() {
    StartGame();
    // The condition also plays the player's part: each time it finds the game waiting for an act
    // or a tap, it sets the flag that lets the game go on. A manager that does not exist yet
    // counts as "not there yet". A failed ASSERT leaves only this helper, not the test that called
    // it.
    ASSERT_TRUE(RunUntil([] {
      GameManager* gm = GameManager::Instance();
      if (!gm) return false;
      if (gm->m_State == GameManager::State::WaitingPlayerAct) gm->m_IsPlayerAct = true;
      if (gm->m_State == GameManager::State::WaitingTapToPlay)
        dynamic_cast<LevelLoop::ActionWaitTapToPlay*>(
            LevelLoop::LevelLoopStateDB::Instance()->GetItem(Managers::Events::WaitTapToPlay.m_State)->m_Action)
            ->m_IsTapToPlayPassed = true;
      return gm->m_State == GameManager::State::Playing;
    }));
    Frames(2);
  }
  RunnerGenerator::Runner* TheRunner() { return Managers::LevelManager::Instance()->GetRunner(); }
};

TEST_F(LevelDataTest, TheShippedLevelsLoadAndTheSquadRunsAtTheRemoteSpeed) {
  // Loaded before the game starts, so the values are in place when the level sets up its runner.
  ASSERT_TRUE(Engine::RemoteConfig::LoadText(
      R"({"Parameters": {"m_RunnerSpeed": 10, "m_RunnerHorizontalLimits": {"x": -2, "y": 2}}})", "test"));
  PlayFirstLevel();
  RunnerGenerator::Runner* runner = TheRunner();
  ASSERT_NE(runner, nullptr);
  EXPECT_FLOAT_EQ(runner->m_SplineController->FollowSpeed(), 10.0f);
  // The runner holds its movement system under a more general type; the cast gives null if the
  // level uses another kind of steering.
  auto* steering = dynamic_cast<RunnerGenerator::HorizontalMovementSystem*>(runner->m_MovementSystem.Get());
  ASSERT_NE(steering, nullptr);
  EXPECT_EQ(steering->HorizontalLimits(), Engine::Vector2(-2, 2));
}

// Each object in the scene carries one mistake: a spline with a single point, a follower without a
// spline, a box with a negative size and a runner reference to a box collider. All four have to be
// logged by a single load, so the loader must carry on after the first error and still return no
// scene.
TEST_F(LevelDataTest, BrokenTrackDataIsALoadErrorNamingFileObjectAndField) {
  // A level folder of its own: the shipped assets plus one broken scene.
  const auto assets = m_DataDir / "assets";
  std::filesystem::create_directories(assets);
  std::filesystem::copy(ORVANE_TEST_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
  // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
  // before the scene is loaded.
  std::ofstream(assets / "scenes" / "Broken.json") << R"({"objects": [
    {"name": "Track", "components": [{"type": "Spline", "m_Points": [[0, 0, 0]]}]},
    {"name": "Follower", "components": [{"type": "SplineFollower"}]},
    {"name": "Wall", "components": [{"type": "BoxCollider", "m_Size": [1, -2, 1]}]},
    {"name": "Level", "components": [{"type": "LevelManager",
                                      "m_Runner": {"ref": "Wall", "component": "BoxCollider"}}]}
  ]})";
  Engine::Resources::SetRoot(assets);
  Engine::JsonSceneSource source;
  m_Runtime->Scenes().SetSource(&source);
  EXPECT_EQ(m_Runtime->Scenes().LoadSceneNow("Broken"), nullptr);
  // The lines are joined so that each message can be looked for anywhere in the log, and a failure
  // prints all of it.
  std::string all;
  for (const auto& line : m_Log.Lines()) all += line + "\n";
  EXPECT_NE(all.find("scenes/Broken.json: object \"Track\": field \"m_Points\""), std::string::npos) << all;
  EXPECT_NE(all.find("scenes/Broken.json: object \"Follower\": field \"m_Spline\""), std::string::npos) << all;
  EXPECT_NE(all.find("scenes/Broken.json: object \"Wall\": field \"m_Size\""), std::string::npos) << all;
  EXPECT_NE(all.find("object \"Level\": field \"m_Runner\": the level's runner must be a Runner component, not a "
                     "BoxCollider"),
            std::string::npos)
      << all;
  // The runtime was given a pointer to a local source, so the fixture's own goes back before that
  // local ends. The checks above are EXPECTs, which do not leave the test early.
  m_Runtime->Scenes().SetSource(m_Source);
}

TEST_F(LevelDataTest, AnUpgradeBoughtIsSavedAndBackAfterARestart) {
  StartGame();
  ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->m_State == GameManager::State::WaitingTapToPlay; }));
  auto* player = Data::Local::PlayerData::Instance();
  auto* incremental = IncrementalIdle::IncrementalManager::Instance();
  const int64_t cost = incremental->GetProperty("Range")->GetNextValue()->m_Cost;
  // Seven coins more than the price: a balance of 7 afterwards shows that the full price was taken
  // exactly once.
  player->m_Data.m_Currencies.m_Coin.m_Value = cost + 7;
  incremental->IncrementValue("Range");
  EXPECT_EQ(incremental->GetProperty("Range")->m_CurrentValueIndex, 1);
  EXPECT_EQ(player->m_Data.m_Currencies.m_Coin.m_Value, 7);
  Engine::Application::NotifyQuit();  // the save at quit
  std::ifstream file(Data::Local::PlayerData::FilePath());
  const std::string saved((std::istreambuf_iterator<char>(file)), {});
  // Matched as raw text, so the order of the keys and the lack of spaces in the save count too.
  EXPECT_NE(saved.find(R"({"m_Id":"Range","m_LevelIndex":1})"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"("m_Currencies":{"m_Coin":{"m_Value":7,)"), std::string::npos) << saved;

  // A restart: everything in memory goes, the save stays.
  Restart();
  // The pointers taken before the restart are not used from here on; every object is looked up
  // again through its Instance().
  StartGame();
  ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->m_State == GameManager::State::WaitingTapToPlay; }));
  EXPECT_EQ(IncrementalIdle::IncrementalManager::Instance()->GetProperty("Range")->m_CurrentValueIndex, 1);
  EXPECT_EQ(Data::Local::PlayerData::Instance()->m_Data.m_Currencies.m_Coin.m_Value, 7);

  // With no coins the next step must be refused: a message in the log and the index still at 1.
  Data::Local::PlayerData::Instance()->m_Data.m_Currencies.m_Coin.m_Value = 0;
  IncrementalIdle::IncrementalManager::Instance()->IncrementValue("Range");
  EXPECT_TRUE(m_Log.Contains("Insufficient Coin (Range)"));
  EXPECT_EQ(IncrementalIdle::IncrementalManager::Instance()->GetProperty("Range")->m_CurrentValueIndex, 1);
}

}  // namespace
