/*
 * Puts the managers on one object in the test scene and drives them one at a time: a test sets
 * state or calls a manager, runs frames where time matters, then reads the outcome from the log,
 * the recorded events or the player's data. The game manager's state is written by hand here
 * instead of being reached by playing a level. The quality test at the end needs no fixture, since
 * it calls a function that works from its arguments alone.
 */
#include <gtest/gtest.h>

#include "engine/debug/DebugPanel.h"
#include "engine/services/Application.h"
#include "game/core/EventManager.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteVariables.h"
#include "game/flow/AdsManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/PerformanceManager.h"
#include "game/flow/TutorialManager.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Managers::GameManager;

namespace {

class ManagersTest : public Testing::GameFixture {
 protected:
  ManagersTest() {
    Engine::SceneObject* object = Engine::SceneObject::Create("Managers", &TestScene());
    object->AddComponent<Managers::EventManager>();
    gm = object->AddComponent<GameManager>();
    gm->m_IsGameReady = false;
    ads = object->AddComponent<Managers::AdsManager>();
    performance = object->AddComponent<Managers::PerformanceManager>();
    tutorial = object->AddComponent<Managers::TutorialManager>();
    // The components, and the flag cleared on the game manager above, are in place before this
    // first frame runs, so each test body starts after it.
    Frames(1);
  }
  // These point into the object in the test scene and are good only while that scene is loaded.
  GameManager* gm;
  Managers::AdsManager* ads;
  Managers::PerformanceManager* performance;
  Managers::TutorialManager* tutorial;
};

TEST_F(ManagersTest, RateUsCountsPlayTimeOnlyAndRestartsAfterAPrompt) {
  gm->m_State = GameManager::State::WaitingTapToPlay;
  // At 60 frames a second this is about 3.3 s, longer than the cooldown of 2, so a missing prompt
  // shows that waiting for the tap adds nothing to the timer.
  Frames(200);
  ads->ShowRateUs();
  EXPECT_FALSE(m_Log.Contains("Rate Us Show"));
  gm->m_State = GameManager::State::Playing;
  Frames(100);  // 1.7 s: not past the cooldown of 2
  ads->ShowRateUs();
  EXPECT_FALSE(m_Log.Contains("Rate Us Show"));
  // 100 + 30 frames played make about 2.2 s, now past the cooldown.
  Frames(30);
  ads->ShowRateUs();
  EXPECT_EQ(m_Log.Count("Rate Us Show"), 1u);
  EXPECT_EQ(ads->RateUsTimer(), 0.0f);
  // Asked again with no frame between, the timer is still at 0, so the count stays at 1.
  ads->ShowRateUs();
  EXPECT_EQ(m_Log.Count("Rate Us Show"), 1u);
}

TEST_F(ManagersTest, TutorialsAreShownAndHiddenByIdentifier) {
  tutorial->ShowTutorial("steer");
  tutorial->HideTutorial("steer");
  const auto events = Events();
  // Guards the index below: with fewer than two events, size() - 2 would wrap round to a huge
  // number.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2], "OnTutorialShow id=\"steer\"");
  EXPECT_EQ(events.back(), "OnTutorialHide id=\"steer\"");
}

TEST_F(ManagersTest, LowMemoryTurnsSoundAndHapticsOff) {
  auto* player = Data::Local::PlayerData::Instance();
  player->LoadData();
  // No frame runs between the notice and the checks, so both settings must change during Raise
  // itself.
  Engine::Application::LowMemory().Raise();
  EXPECT_FALSE(player->m_Data.m_Settings.m_IsSoundOn);
  EXPECT_FALSE(player->m_Data.m_Settings.m_IsHapticOn);
}

// The frame counter shows in debug-console mode; the debug panel may open in that mode or in
// debug mode, and never otherwise.
TEST_F(ManagersTest, SetupShowsTheFrameCounterAndLetsThePanelOpenInConsoleOrDebugMode) {
  Engine::SceneObject* counter = Engine::SceneObject::Create("FPS", &TestScene());
  performance->m_FPSCounter = counter;
  struct Case {
    bool console, debug;
    bool shown, allowed;
  };
  const Case cases[] = {
      {false, false, false, false}, {true, false, true, true}, {false, true, false, true}, {true, true, true, true}};
  auto& parameters = Data::Remote::RemoteVariables::Instance()->m_Parameters;
  for (const Case& c : cases) {
    // A new panel for each case, so permission given in one case cannot carry over to the next.
    Engine::DebugPanel panel;
    m_Runtime->AddSystem(&panel);
    parameters.m_DebugConsole = c.console;
    parameters.m_IsDebug = c.debug;
    performance->Setup();
    EXPECT_EQ(counter->ActiveSelf(), c.shown) << c.console << c.debug;
    EXPECT_EQ(panel.IsAllowed(), c.allowed) << c.console << c.debug;
    EXPECT_FALSE(panel.HasGuiContext());  // allowed is not open
    // The runtime was given the address of a local, so the panel must be taken out before it goes
    // out of scope.
    m_Runtime->RemoveSystem(&panel);
  }
  // The last case left the counter shown, so finding it hidden below proves that Setup still did
  // its work without a panel.
  parameters.m_DebugConsole = parameters.m_IsDebug = false;
  performance->Setup();  // no panel at all: a run with no window
  EXPECT_FALSE(counter->ActiveSelf());
}

TEST_F(ManagersTest, LoadLevelSavesTheIndexAndRestartsTheGame) {
  auto* player = Data::Local::PlayerData::Instance();
  player->LoadData();
  performance->LoadLevel(4);
  // Levels are numbered from 1 but saved as an index from 0, so level 4 is stored as 3.
  EXPECT_EQ(player->m_Data.m_CurrentLevelIndex, 3);
  EXPECT_TRUE(m_Log.Contains(" Player Data Saved "));
  // The start-up scene alone replaces every scene; it then brings its interface back in.
  ASSERT_TRUE(RunUntil([&] { return m_Runtime->Scenes().GetSceneByName("LoaderScene") != nullptr; }, 20));
  EXPECT_EQ(m_Runtime->Scenes().GetSceneAt(GameManager::STARTUP_SCENE_INDEX)->Name(), "LoaderScene");
  EXPECT_EQ(m_Runtime->Scenes().GetSceneByName("Test"), nullptr);
  // The test scene was replaced along with its components, so the old pointers must not be used
  // again; the manager is fetched anew through Instance().
  m_TestScene = nullptr;
  performance = nullptr;
  Managers::PerformanceManager::Instance()->LoadLevel(0);  // below 1 counts as level 1
  EXPECT_EQ(player->m_Data.m_CurrentLevelIndex, 0);
}

// The player's chosen level wins; left to the game, the remote parameter's fixed level, or the
// automatic level from where it last stepped to; numbers past the levels are clamped.
TEST(PerformanceManagerQuality, ThePlayersChoiceWinsThenTheRemoteParameterThenTheAutomaticLevel) {
  using Engine::QualityLevel;
  struct Case {
    int32_t chosen, remote, lastAutomatic;
    QualityLevel level;
    bool automatic;
  };
  // -1 stands for no choice. In {0, 2, 2} the player's 0 beats the remote 2 and gives Low; in {-1,
  // 1, 0} the remote 1 gives a fixed Medium; in {-1, -1, 7} the last automatic level, 7, is
  // clamped to High.
  const Case cases[] = {
      {-1, -1, 2, QualityLevel::High, true},   {-1, -1, 0, QualityLevel::Low, true},
      {-1, 1, 0, QualityLevel::Medium, false}, {0, 2, 2, QualityLevel::Low, false},
      {2, -1, 0, QualityLevel::High, false},   {-1, -1, 7, QualityLevel::High, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.chosen << " " << c.remote << " " << c.lastAutomatic);
    const auto choice = Managers::PerformanceManager::ChooseQuality(c.chosen, c.remote, c.lastAutomatic);
    EXPECT_EQ(choice.m_Level, c.level);
    EXPECT_EQ(choice.m_Automatic, c.automatic);
  }
}

}  // namespace
