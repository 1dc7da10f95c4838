#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/services/Application.h"
#include "engine/services/PersistentData.h"
#include "game/core/GameEvents.h"
#include "game/data/LevelReward.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteVariables.h"
#include "game/flow/ActionNextLevel.h"
#include "game/flow/ActionWaitPlayerAct.h"
#include "game/flow/ActionWaitTapToPlay.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopStateDB.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Managers::GameManager;
using State = GameManager::State;

namespace {

class LevelLoopTest : public Testing::GameFixture {
 protected:
  GameManager* GM() { return GameManager::Instance(); }
  LevelLoop::ActionWaitTapToPlay* TapAction() {
    return dynamic_cast<LevelLoop::ActionWaitTapToPlay*>(
        LevelLoop::LevelLoopStateDB::Instance()->GetItem(Managers::Events::WaitTapToPlay.m_State)->m_Action);
  }
  void WaitFor(State state) {
    ASSERT_TRUE(RunUntil([&] { return GM() && GM()->m_State == state; })) << int(state);
  }
  // Plays one level from the tap to the level-complete screen and on.
  void CompleteOneLevel() {
    if (GM()->m_State != State::Playing) {
      RunUntil([&] { return GM()->m_State == State::WaitingTapToPlay || GM()->m_State == State::WaitingPlayerAct; });
      if (GM()->m_State == State::WaitingTapToPlay) TapAction()->m_IsTapToPlayPassed = true;
      WaitFor(State::WaitingPlayerAct);
      GM()->m_IsPlayerAct = true;
      WaitFor(State::Playing);
    }
    const size_t completed = Count("LevelCompleteStart");
    GM()->CompleteLevel();
    WaitForEvent("LevelCompleteStart", completed + 1);
    GM()->NextLevel();
  }
  // The screens react to the loop's events, not to the state alone.
  void WaitForEvent(const std::string& event, size_t count) {
    ASSERT_TRUE(RunUntil([&] { return Count(event) >= count; })) << event;
  }
  int LevelIndex() { return Data::Local::PlayerData::Instance()->m_Data.m_CurrentLevelIndex; }
  size_t Count(const std::string& event) {
    size_t n = 0;
    for (const auto& e : Events())
      if (e.rfind(event + " ", 0) == 0 || e == event) ++n;
    return n;
  }
};

TEST_F(LevelLoopTest, StartUpLoadsInterfaceAndFirstLevelThenAnnouncesEveryState) {
  StartGame();
  WaitFor(State::WaitingTapToPlay);
  auto& scenes = m_Runtime->Scenes();
  ASSERT_EQ(scenes.SceneCount(), 3u);
  EXPECT_EQ(scenes.GetSceneAt(GameManager::UI_SCENE_INDEX)->Name(), "UIScene");
  EXPECT_EQ(scenes.GetSceneAt(GameManager::LEVEL_SCENE_INDEX)->Name(), "Level1");
  EXPECT_EQ(scenes.GetActiveScene()->Name(), "Level1");
  EXPECT_EQ(GM()->m_DebugSceneName, "");
  EXPECT_FLOAT_EQ(GM()->m_LevelLoadProgression, 1.0f);
  CompleteOneLevel();
  WaitFor(State::WaitingPlayerAct);
  // The level is won (the index saved past it) as it is completed, before the screen moves on.
  const std::vector<std::string> expected = {"LevelClearStart levelindex=0",    "LevelClearEnd levelindex=0",
                                             "LevelSetupStart levelindex=0",    "LevelSetupEnd levelindex=0",
                                             "WaitTapToPlayStart levelindex=0", "WaitTapToPlayEnd levelindex=0",
                                             "WaitPlayerActStart levelindex=0", "WaitPlayerActEnd levelindex=0",
                                             "PlayStart levelindex=0",          "PlayEnd levelindex=0",
                                             "FinishStart levelindex=0",        "FinishEnd levelindex=0",
                                             "LevelCompleteStart levelindex=0", "LevelCompleteEnd levelindex=1",
                                             "NextLevelStart levelindex=1",     "NextLevelEnd levelindex=1",
                                             "LevelClearStart levelindex=1",    "LevelClearEnd levelindex=1",
                                             "LevelSetupStart levelindex=1",    "LevelSetupEnd levelindex=1",
                                             "WaitPlayerActStart levelindex=1"};
  // The level loop's own announcements; what the level's objects raise meanwhile (a weapon
  // taken at set-up) is theirs.
  std::vector<std::string> stages = Events();
  std::erase_if(stages, [](const std::string& e) { return e.find(" levelindex=") == std::string::npos; });
  EXPECT_EQ(stages, expected);  // the tap is asked for the first level only
  EXPECT_EQ(m_Runtime->Scenes().GetSceneAt(GameManager::LEVEL_SCENE_INDEX)->Name(), "Level2");
  EXPECT_EQ(m_Runtime->Scenes().SceneCount(), 3u);
}

TEST_F(LevelLoopTest, TapEveryLoopAndInactivePlayerActStage) {
  TapAction()->m_IsActiveEveryLoop = true;
  auto* act = dynamic_cast<LevelLoop::ActionWaitPlayerAct*>(
      LevelLoop::LevelLoopStateDB::Instance()->GetItem(Managers::Events::WaitPlayerAct.m_State)->m_Action);
  act->m_IsActive = false;
  StartGame();
  WaitFor(State::WaitingTapToPlay);
  TapAction()->m_IsTapToPlayPassed = true;
  WaitFor(State::Playing);  // the inactive stage does not stop the loop
  GM()->CompleteLevel();
  WaitForEvent("LevelCompleteStart", 1);
  GM()->NextLevel();
  WaitFor(State::WaitingTapToPlay);  // asked again for the second level
  EXPECT_EQ(Count("WaitTapToPlayStart"), 2u);
  // Still announced, back to back among the level loop's events (the hints the stage brings
  // up may come between).
  auto events = Events();
  std::erase_if(events, [](const std::string& e) { return e.rfind("OnTutorial", 0) == 0; });
  auto it = std::find(events.begin(), events.end(), "WaitPlayerActStart levelindex=0");
  ASSERT_NE(it, events.end());
  EXPECT_EQ(*(it + 1), "WaitPlayerActEnd levelindex=0");
}

TEST_F(LevelLoopTest, FinishWaitsForAnOutcomeAndFailReplaysTheLevel) {
  StartGame();
  WaitFor(State::WaitingTapToPlay);
  TapAction()->m_IsTapToPlayPassed = true;
  WaitFor(State::WaitingPlayerAct);
  GM()->m_IsPlayerAct = true;
  WaitFor(State::Playing);
  GM()->FinishLevel();
  Frames(30);
  EXPECT_EQ(GM()->m_State, State::Finishing);  // no outcome yet
  EXPECT_EQ(Count("FinishEnd"), 0u);
  GM()->FailLevel();
  WaitForEvent("LevelFailStart", 1);
  GM()->RestartLevel();
  WaitFor(State::WaitingPlayerAct);
  EXPECT_EQ(LevelIndex(), 0);
  EXPECT_EQ(m_Runtime->Scenes().GetSceneAt(GameManager::LEVEL_SCENE_INDEX)->Name(), "Level1");
  EXPECT_EQ(Count("LevelFailStart"), 1u);
  EXPECT_EQ(Count("LevelCompleteStart"), 0u);
  // The debug "complete" button: Finishing then Completed in one go.
  GM()->m_IsPlayerAct = true;
  WaitFor(State::Playing);
  GM()->m_State = State::Finishing;
  GM()->m_State = State::Completed;
  WaitForEvent("LevelCompleteStart", 1);
}

TEST_F(LevelLoopTest, AStateWithoutAnActionIsReportedAndPassed) {
  LevelLoop::LevelLoopStateDB::Instance()->GetItem(Managers::Events::WaitPlayerAct.m_State)->m_Action = nullptr;
  StartGame();
  WaitFor(State::WaitingTapToPlay);
  TapAction()->m_IsTapToPlayPassed = true;
  WaitFor(State::Playing);
  EXPECT_TRUE(m_Log.Contains("[WaitPlayerAct] Action Can Not Be Null"));
  EXPECT_EQ(Count("WaitPlayerActEnd"), 1u);
}

TEST_F(LevelLoopTest, LoopCounterFollowsTheLevelOrder) {
  // Five levels, interstitial start 2: the counter rises at 5, then every 3 levels.
  struct Step {
    int index;
    int before;
    int after;
  };
  // Index 5 equals the level count and takes the counter from 0 to 1. After that the step is 5 - 2
  // = 3, so the multiples 6 and 9 raise it, while 7 leaves it at 2.
  const Step steps[] = {{1, 0, 0}, {4, 0, 0}, {5, 0, 1}, {6, 1, 2}, {7, 2, 2}, {9, 2, 3}};
  for (const Step& s : steps)
    EXPECT_EQ(LevelLoop::ActionNextLevel::NextLoopCount(s.before, s.index, 5, 2), s.after) << s.index;
  EXPECT_EQ(LevelLoop::ActionNextLevel::NextLoopCount(1, 4, 2, 2), 1);  // a divisor of 0 leaves 4
}

TEST_F(LevelLoopTest, PlayOrderGoesOnWithGeneratedLevels) {
  StartGame();
  auto* remote = Data::Remote::RemoteVariables::Instance();
  remote->m_LevelOrderData.m_LevelList = {"A", "B", "C", "D", "E"};
  GM()->RegisterLevels();
  EXPECT_EQ(GM()->m_Levels.size(), 5u);
  EXPECT_EQ(GM()->GetLevel(4), "E");
  EXPECT_EQ(GM()->GetLevel(5), "Generated 1");
  EXPECT_EQ(GM()->GetLevel(5 + 300), "Generated 301");
  remote->m_LevelOrderData.m_LevelList.clear();
  GM()->RegisterLevels();
  EXPECT_EQ(GM()->GetLevel(0), "");
}

TEST_F(LevelLoopTest, ExtraScenesAtStartUpAreUnloadedAndTheLevelBecomesTheDebugScene) {
  m_Runtime->Scenes().LoadSceneNow("LoaderScene");
  m_Runtime->Scenes().LoadSceneNow("UIScene");
  m_Runtime->Scenes().LoadSceneNow("Level2");
  WaitFor(State::WaitingTapToPlay);
  EXPECT_EQ(GM()->m_DebugSceneName, "Level2");
  ASSERT_EQ(m_Runtime->Scenes().SceneCount(), 3u);
  EXPECT_EQ(m_Runtime->Scenes().GetSceneAt(GameManager::UI_SCENE_INDEX)->Name(), "UIScene");
  EXPECT_EQ(m_Runtime->Scenes().GetSceneAt(GameManager::LEVEL_SCENE_INDEX)->Name(),
            "Level1");  // not debug mode: the play order
}

// A scene of the play order that is no level (no squad, no track, no finish) would be played
// for ever with nothing to play: it is skipped with a warning and the next level comes; when
// none of the configured ones is a level, the campaign goes on with the generated levels.
TEST_F(LevelLoopTest, ScenesThatAreNoLevelsAreSkippedWithAWarning) {
  auto* remote = Data::Remote::RemoteVariables::Instance();
  remote->m_UseRemote = false;
  remote->m_LevelOrderData.m_LevelList = {"TestScene", "UIScene", "Level2"};
  StartGame();
  WaitFor(State::WaitingTapToPlay);
  EXPECT_EQ(GameManager::LoadedLevelScene()->Name(), "Level2");
  EXPECT_EQ(LevelIndex(), 2);
  EXPECT_TRUE(
      m_Log.Contains("The scene \"TestScene\" (level 1 of the play order) is not a level: it has no "
                     "LevelManager; it is skipped"));
  EXPECT_TRUE(m_Log.Contains("The scene \"UIScene\" (level 2 of the play order) is not a level"));
  EXPECT_EQ(m_Runtime->Scenes().SceneCount(), 3u);  // the scenes skipped were unloaded
  EXPECT_FALSE(Engine::Application::HasFailed());

  Restart();
  Data::Remote::RemoteVariables::Instance()->m_UseRemote = false;
  Data::Remote::RemoteVariables::Instance()->m_LevelOrderData.m_LevelList = {"TestScene"};
  StartGame();
  WaitFor(State::WaitingTapToPlay);
  EXPECT_EQ(GameManager::LoadedLevelScene()->Name(), GameManager::GeneratedLevelName(1));
  EXPECT_EQ(LevelIndex(), 1);
  EXPECT_FALSE(Engine::Application::HasFailed());
}

// The game's scenes without one of them.
class SceneSourceWithout : public Engine::SceneSource {
 public:
  SceneSourceWithout(Engine::SceneSource& all, std::string missing) : m_All(all), m_Missing(std::move(missing)) {}
  bool Exists(std::string_view name) const override { return name != m_Missing && m_All.Exists(name); }
  std::unique_ptr<Prepared> Prepare(std::string_view name, std::string& error) override {
    if (name == m_Missing) return error = "no such scene", nullptr;
    return m_All.Prepare(name, error);
  }
  bool Build(Prepared& prepared, Engine::Scene& scene, std::string& error) override {
    return m_All.Build(prepared, scene, error);
  }

 private:
  Engine::SceneSource& m_All;
  std::string m_Missing;
};

// Without its interface nothing can be tapped, played or left: the start-up fails, saying why,
// instead of saving every minute for ever.
TEST_F(LevelLoopTest, AMissingInterfaceSceneEndsTheGameWithTheReason) {
  SceneSourceWithout source(*m_Source, "UIScene");
  m_Runtime->Scenes().SetSource(&source);
  StartGame();
  ASSERT_TRUE(RunUntil([] { return Engine::Application::HasFailed(); }));
  EXPECT_EQ(Engine::Application::FailureReason().rfind("the interface scene \"UIScene\" could not be loaded", 0), 0u)
      << Engine::Application::FailureReason();
  m_Runtime->Scenes().UnloadAll();
  m_Runtime->Scenes().SetSource(m_Source);
}

TEST_F(LevelLoopTest, SavesPeriodicallyAndAtQuit) {
  Data::Remote::RemoteVariables::Instance()->m_UseRemote = false;
  Data::Remote::RemoteVariables::Instance()->m_Parameters.m_SavePeriod = 1.0f;
  StartGame();
  Frames(150);  // 2.5 s
  // With a period of 1 s the timer saves at about 1 s and 2 s; the half second left over gives no
  // save. Quitting then saves at once, whatever the timer shows.
  EXPECT_EQ(m_Log.Count(" Player Data Saved "), 2u);
  Engine::Application::NotifyQuit();
  EXPECT_EQ(m_Log.Count(" Player Data Saved "), 3u);
}

TEST_F(LevelLoopTest, TheEndOfALevelAndAPauseSaveSoAKillLosesAtMostTheLevelInPlay) {
  Data::Remote::RemoteVariables::Instance()->m_UseRemote = false;
  Data::Remote::RemoteVariables::Instance()->m_Parameters.m_SavePeriod = 3600.0f;  // no timed save
  // Reads the file again at each call instead of looking at the data in memory, so the checks see
  // what a killed game would leave behind.
  const auto saved = [] {
    std::string text, error;
    Engine::PersistentData::ReadAll(Data::Local::PlayerData::FilePath(), text, error);
    return text;
  };
  StartGame();
  CompleteOneLevel();
  WaitForEvent("NextLevelEnd", 1);
  EXPECT_NE(saved().find("\"m_CurrentLevelIndex\":1,"), std::string::npos) << saved();
  // A failed level saves as it restarts.
  WaitFor(State::WaitingPlayerAct);
  GM()->m_IsPlayerAct = true;
  WaitFor(State::Playing);
  Data::Local::PlayerData::Instance()->m_Data.m_FinishHighScore = 42;
  GM()->FinishLevel();
  GM()->FailLevel();
  WaitForEvent("LevelFailStart", 1);
  GM()->RestartLevel();
  WaitForEvent("LevelFailEnd", 1);
  // The score was changed in memory only, so it can be in the file only if the restart saved it.
  // The comma in the searched text ends the number, so 421 would not pass for 42.
  EXPECT_NE(saved().find("\"m_FinishHighScore\":42,"), std::string::npos) << saved();
  // Sent to the background (or the focus lost): saved then, since the platform may end it there.
  Data::Local::PlayerData::Instance()->m_Data.m_FinishHighScore = 43;
  const size_t saves = m_Log.Count(" Player Data Saved ");
  // The handlers run inside Raise: no frame passes before the checks, just as the platform may
  // allow none.
  Engine::Application::Paused().Raise(true);
  EXPECT_EQ(m_Log.Count(" Player Data Saved "), saves + 1);
  EXPECT_NE(saved().find("\"m_FinishHighScore\":43,"), std::string::npos) << saved();
  Engine::Application::Paused().Raise(false);  // coming back saves nothing
  EXPECT_EQ(m_Log.Count(" Player Data Saved "), saves + 1);
}

// The level is won the moment it is completed: the next level and the level's coins are in the
// save before the level-complete screen is left, so a restart from that screen (the window
// closed, a kill) opens on the next level with the coins banked once. Coins that reach the purse
// on that screen are banked and saved as they come, and NEXT banks nothing twice.
TEST_F(LevelLoopTest, ALevelIsWonAndBankedTheMomentItIsCompleted) {
  Data::Remote::RemoteVariables::Instance()->m_UseRemote = false;
  Data::Remote::RemoteVariables::Instance()->m_Parameters.m_SavePeriod = 3600.0f;  // no timed save
  auto* player = Data::Local::PlayerData::Instance();
  player->m_Data.m_Currencies.m_Coin.m_Value = 100;
  player->SaveData();
  const auto saved = [] {
    std::string text, error;
    Engine::PersistentData::ReadAll(Data::Local::PlayerData::FilePath(), text, error);
    return text;
  };
  StartGame();
  RunUntil([&] { return GM()->m_State == State::WaitingTapToPlay; });
  TapAction()->m_IsTapToPlayPassed = true;
  WaitFor(State::WaitingPlayerAct);
  GM()->m_IsPlayerAct = true;
  WaitFor(State::Playing);
  // 40 picked up and the first level's own reward, 10 (13 for the second).
  ASSERT_EQ(Data::LevelReward::RewardOf(0), 10);
  ASSERT_EQ(Data::LevelReward::RewardOf(1), 13);
  Data::Local::PlayerData::Instance()->IncreaseInGameCoin(40, "test", false, nullptr);
  GM()->CompleteLevel();
  WaitForEvent("LevelCompleteStart", 1);
  EXPECT_NE(saved().find("\"m_CurrentLevelIndex\":1,"), std::string::npos) << saved();
  EXPECT_NE(saved().find("\"m_Currencies\":{\"m_Coin\":{\"m_Value\":150,"), std::string::npos) << saved();
  EXPECT_NE(saved().find("\"m_WinStreak\":1}"), std::string::npos) << saved();
  // A coin lands on the screen: banked and saved within a frame, once.
  Data::Local::PlayerData::Instance()->IncreaseInGameCoin(25, "test", false, nullptr);
  Frames(2);
  EXPECT_NE(saved().find("\"m_Value\":175,"), std::string::npos) << saved();

  // The game closed here and started again: the next level, the coins as banked.
  Restart();
  StartGame();
  RunUntil([&] { return GM() && GM()->m_State == State::WaitingTapToPlay; });
  EXPECT_EQ(m_Runtime->Scenes().GetSceneAt(GameManager::LEVEL_SCENE_INDEX)->Name(), "Level2");
  TapAction()->m_IsTapToPlayPassed = true;
  WaitFor(State::WaitingPlayerAct);
  GM()->m_IsPlayerAct = true;
  WaitFor(State::Playing);
  EXPECT_EQ(Data::Local::PlayerData::Instance()->m_Data.m_InGameCurrencies.m_Coin.m_Value, 0);
  EXPECT_EQ(Data::Local::PlayerData::Instance()->m_Data.m_Currencies.m_Coin.m_Value, 175);

  // The same level won and left with NEXT: its coins banked once, and a failure ends the wins.
  Data::Local::PlayerData::Instance()->IncreaseInGameCoin(30, "test", false, nullptr);
  const size_t completed = Count("LevelCompleteStart");
  GM()->CompleteLevel();
  WaitForEvent("LevelCompleteStart", completed + 1);
  GM()->NextLevel();
  WaitFor(State::WaitingPlayerAct);
  EXPECT_EQ(Data::Local::PlayerData::Instance()->m_Data.m_Currencies.m_Coin.m_Value, 218);
  EXPECT_EQ(LevelIndex(), 2);
  EXPECT_EQ(Data::Local::PlayerData::Instance()->m_Data.m_ShopData.m_WinStreak, 2);
  GM()->m_IsPlayerAct = true;
  WaitFor(State::Playing);
  const size_t failed = Count("LevelFailStart");
  GM()->FailLevel();
  WaitForEvent("LevelFailStart", failed + 1);
  EXPECT_EQ(Data::Local::PlayerData::Instance()->m_Data.m_ShopData.m_WinStreak, 0);
}

// An action that ends at once: states of it alone never let a frame pass.
class InstantAction : public Core::LevelLoop::StateAction {
 public:
  Engine::Routine Action() override { co_return; }
};

TEST_F(LevelLoopTest, StatesThatLoopWithoutWaitingAreRefusedNamingTheLoop) {
  auto& assets = Engine::AssetDatabase::Get();
  // The database takes ownership; the pointers kept here are only borrowed. One action can serve
  // all three states.
  auto* action = static_cast<InstantAction*>(assets.Add(std::make_unique<InstantAction>()));
  std::vector<Core::LevelLoop::State*> states;
  for (const char* name : {"Intro", "Spin", "Spun"}) {
    auto* state = static_cast<Core::LevelLoop::State*>(assets.Add(std::make_unique<Core::LevelLoop::State>()));
    state->SetAssetName(name);
    state->m_Action = action;
    states.push_back(state);
  }
  // Intro leads into the cycle but is not part of it, so the message must start at Spin, the first
  // state to come round again.
  states[0]->m_NextState = states[1];
  states[1]->m_NextState = states[2];
  states[2]->m_NextState = states[1];
  LevelLoop::LevelLoopStateDB::Instance()->m_Items = states;
  StartGame();
  // Without the refusal the loop would go round forever inside one frame, and RunUntil would not
  // get control back.
  ASSERT_TRUE(RunUntil([] { return Engine::Application::HasFailed(); }));
  EXPECT_EQ(Engine::Application::FailureReason(),
            "the level-loop states Spin -> Spun -> Spin loop without waiting a frame");
  EXPECT_EQ(Count("SpinStart"), 1u);  // refused before it ran a second time
}

TEST_F(LevelLoopTest, AStartUpSceneWithoutTheGameManagerIsRefusedWithAReason) {
  std::string reason;
  // Called only for its effect: it makes a scene without a GameManager, the case to be refused.
  TestScene();
  EXPECT_FALSE(GameManager::IsInStartUpScene(reason));
  EXPECT_EQ(reason, "the start-up scene holds no GameManager, so the game cannot start");
  StartGame();
  EXPECT_TRUE(GameManager::IsInStartUpScene(reason));
}

}  // namespace
