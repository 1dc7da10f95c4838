#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/spline/SplineFollower.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/data/LevelReward.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteVariables.h"
#include "game/ending/EndingGroundController.h"
#include "game/ending/EndingObject.h"
#include "game/ending/GeneratorPreset.h"
#include "game/ending/RunnerEndingGenerator.h"
#include "game/flow/ActionWaitTapToPlay.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopStateDB.h"
#include "game/flow/LevelManager.h"
#include "game/runner/Runner.h"
#include "game/track/ModuleDamageable.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Engine::SceneObject;
using Game::EndingObject;
using Managers::GameManager;
using RunnerGenerator::Ending::RunnerEndingGenerator;

namespace {

class EndingRunTest : public Testing::GameFixture {
 protected:
  Data::Local::GameData& Save() { return Data::Local::PlayerData::Instance()->m_Data; }
  // A row of `count` grounds (the shipped template) under a new root; the next row's grounds
  // are the ones Ground() and Touch() reach.
  void Grounds(int count) {
    m_Row = "Grounds " + std::to_string(++m_Rows);
    std::string children;
    for (int i = 0; i < count; ++i)
      children += Fill(R"($S{"template": "EndingGround", "name": "Ground $I", "transform": {"position": [0, 0, $Z]}})",
                       {{"S", i ? ", " : ""}, {"I", std::to_string(i)}, {"Z", std::to_string(6 * i)}});
    ASSERT_EQ(Load(R"([{"name": ")" + m_Row + R"(", "children": [)" + children + "]}]"), "");
    Frames(1);
  }
  EndingGroundController* Ground(int i) {
    return Find<EndingGroundController>((m_Row + "/Ground " + std::to_string(i)).c_str());
  }
  EndingObject* Ending(int last) {
    SceneObject* placed = Ground(last)->EndingObjectInstance();
    return placed ? placed->Get<EndingObject>() : nullptr;
  }
  void Touch(int i) { Ground(i)->OnTriggerEnter(*m_Squad); }
  std::string SavedFile() {
    std::ifstream in(Data::Local::PlayerData::FilePath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  Engine::BoxCollider* m_Squad = nullptr;
  std::string m_Row;
  int m_Rows = 0;
  void SetUp() override {
    SceneObject::Create("Managers", &TestScene())->AddComponent<Managers::EventManager>();
    SceneObject* squad = SceneObject::Create("Squad", &TestScene());
    squad->SetLayer(Engine::Layers::NameToLayer("Player"));
    squad->SetTag("Player");
    m_Squad = squad->AddComponent<Engine::BoxCollider>();
  }
};

// The best ending distance is the furthest ground touched: it only ever grows, whatever was
// saved; each touch announces the ground and says whether it was the last.
TEST_F(EndingRunTest, TheBestDistanceOnlyGrows) {
  struct Case {
    int saved;
    std::vector<int> touched;
    int best;
  };
  const Case cases[] = {{-1, {0, 1, 2}, 2}, {2, {0, 1}, 2}, {1, {0, 1, 2}, 2}, {3, {2}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("saved " + std::to_string(c.saved));
    m_Log.Clear();
    Grounds(5);
    Save().m_FinishHighScore = c.saved;
    for (int i : c.touched) Touch(i);
    Touch(c.touched.back());  // a ground counts once
    EXPECT_EQ(Save().m_FinishHighScore, c.best);
    EXPECT_EQ(m_Log.Count("event TriggerFinishPlatform _isLast=false"), c.touched.size());
  }
  EXPECT_EQ(Save().m_EndingArriveCount, 0);
}

// Every arrival doubles what the next ending object shows and moves it on to the next colour;
// arriving stops nothing but the ending object's own state here (no level in play), forgets
// the best distance and saves the count at once. A ground that is not the last changes nothing.
TEST_F(EndingRunTest, EachArrivalDoublesTheEndingObjectsValue) {
  struct Case {
    int arrivals;
    const char* shows;
  };
  for (const Case c : {Case{0, "+100 PUSH"}, Case{1, "+200 PUSH"}, Case{2, "+400 PUSH"}, Case{7, "+12800 PUSH"}}) {
    SCOPED_TRACE(c.shows);
    Save().m_EndingArriveCount = c.arrivals;
    Save().m_FinishHighScore = 1;
    Grounds(3);
    EndingObject* ending = Ending(2);
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(Ground(0)->EndingObjectInstance(), nullptr);
    EXPECT_EQ(dynamic_cast<Engine::TextLabel*>(ending->m_Text.Get())->Text(), c.shows);
    const Engine::Color* color = ending->m_Renderer->m_Properties.m_Colors.Find("_BaseColor");
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(*color, ending->m_Colors[static_cast<size_t>(c.arrivals) % ending->m_Colors.size()]);

    Touch(0);
    Touch(1);
    EXPECT_FALSE(ending->HasArrived());
    EXPECT_EQ(Save().m_EndingArriveCount, c.arrivals);
    Touch(2);
    EXPECT_TRUE(ending->HasArrived());
    EXPECT_EQ(Save().m_EndingArriveCount, c.arrivals + 1);
    EXPECT_EQ(Save().m_FinishHighScore, -1);
    EXPECT_NE(SavedFile().find("\"m_EndingArriveCount\":" + std::to_string(c.arrivals + 1)), std::string::npos);
  }
}

// When the level starts, the generator numbers and colours the grounds from its preset (first
// to last along the gradient) and reinforces the last obstacles: the last three to 1000 and the
// three before them to 500, times one more than the completed loops; the others keep theirs,
// and children without an obstacle still count. A touched ground glows from white to its own
// colour lit up.
TEST_F(EndingRunTest, TheGeneratorNumbersTheGroundsAndReinforcesTheLastObstacles) {
  Save().m_LevelLoopCount = 2;
  std::string blocks;
  for (int i = 0; i < 8; ++i)
    blocks += Fill(i == 6 ? R"(, {"name": "Block 6"})" : R"($S{"template": "Obstacle", "name": "Block $I",
                               "overrides": {"ModuleDamageable": {"m_HealhType": 1, "m_MaxHealth": 50}}})",
                   {{"S", i ? ", " : ""}, {"I", std::to_string(i)}});
  std::string grounds;
  for (int i = 0; i < 4; ++i)
    grounds += Fill(R"($S{"template": "EndingGround", "name": "Ground $I"})",
                    {{"S", i ? ", " : ""}, {"I", std::to_string(i)}});
  ASSERT_EQ(Load(R"([{"name": "Ending", "components": [{"type": "RunnerEndingGenerator",
                        "GeneratorPreset": {"asset": "EndingPreset"}, "ObstacleHolder": {"ref": "Ending/Obstacles"},
                        "PlatformHolder": {"ref": "Ending/Grounds"}}],
                     "children": [{"name": "Obstacles", "children": [)" +
                 blocks + R"(]}, {"name": "Grounds", "children": [)" + grounds + "]}]}]"),
            "");
  Frames(1);
  const float health[] = {50, 50, 1500, 1500, 1500, 3000, 0, 3000};
  for (int i = 0; i < 8; ++i) {
    if (i == 6) continue;
    auto* module = Find<Game::ModuleDamageable>(("Ending/Obstacles/Block " + std::to_string(i)).c_str());
    EXPECT_FLOAT_EQ(module->m_Health, health[i]) << "block " << i;
  }
  const auto* preset = Find<RunnerEndingGenerator>("Ending")->GeneratorPreset;
  ASSERT_NE(preset, nullptr);
  for (int i = 0; i < 4; ++i) {
    auto* ground = Find<EndingGroundController>(("Ending/Grounds/Ground " + std::to_string(i)).c_str());
    EXPECT_EQ(dynamic_cast<Engine::TextLabel*>(ground->MultiplyText.Get())->Text(), "X" + std::to_string(i + 1));
    EXPECT_EQ(ground->RuntimeColor, preset->GroundColor(i, 4));
  }
  EXPECT_EQ(preset->GroundColor(0, 4), preset->ColorGradient.Evaluate(0.0f));
  EXPECT_EQ(preset->GroundColor(3, 4), preset->ColorGradient.Evaluate(1.0f));

  auto* ground = Find<EndingGroundController>("Ending/Grounds/Ground 1");
  auto plate = [&] { return *ground->GraphicsRenderer->m_Properties.m_Colors.Find("_BaseColor"); };
  ground->OnTriggerEnter(*m_Squad);
  const Engine::Color lit = plate();
  for (float channel : {lit.r, lit.g, lit.b}) EXPECT_NEAR(channel, 1.0f, 0.05f);
  Frames(70);
  EXPECT_EQ(plate(), ground->SelectionColorGradient.Evaluate(1.0f));
  EXPECT_NE(plate(), ground->RuntimeColor);
}

// The furthest ground reached multiplies what the level earned and its own reward (5 and 2 a
// level before it: 11 at the fourth), once, when it is completed: the coins still flying to the
// counter count too, and with the remote switch off a plate pays X1.
TEST_F(EndingRunTest, TheFurthestGroundMultipliesTheLevelsCoins) {
  std::string grounds;
  for (int i = 0; i < 5; ++i)
    grounds += Fill(R"($S{"template": "EndingGround", "name": "Ground $I"})",
                    {{"S", i ? ", " : ""}, {"I", std::to_string(i)}});
  ASSERT_EQ(Load(R"([{"name": "Ending", "components": [{"type": "RunnerEndingGenerator",
                        "GeneratorPreset": {"asset": "EndingPreset"}, "PlatformHolder": {"ref": "Ending/Grounds"}}],
                     "children": [{"name": "Grounds", "children": [)" +
                 grounds + "]}]}]"),
            "");
  Frames(1);
  Data::Local::PlayerData& player = *Data::Local::PlayerData::Instance();
  auto purse = [&] { return player.m_Data.m_InGameCurrencies.m_Coin.m_Value; };
  auto touch = [&](int i) {
    Find<EndingGroundController>(("Ending/Grounds/Ground " + std::to_string(i)).c_str())->OnTriggerEnter(*m_Squad);
  };
  struct Case {
    bool on;
    int64_t paid;
  };
  Data::Remote::Parameters& parameters = Data::Remote::RemoteVariables::Instance()->m_Parameters;
  parameters.m_LevelReward = 5;
  parameters.m_LevelRewardPerLevel = 2;
  for (const Case c : {Case{true, 3 * 26}, Case{false, 26}}) {
    SCOPED_TRACE(c.on ? "on" : "off");
    parameters.m_EndingMultiplierActive = c.on;
    player.CreateInGameCurrencies();
    Data::LevelReward::Begin();
    player.IncreaseInGameCoin(10, "interacted_collectible", false, nullptr);
    player.IncreaseInGameCoin(5, "interacted_collectible", true, nullptr);  // a second on its way
    for (int i : {0, 2, 1}) touch(i);
    Data::LevelReward::Pay(3);
    Data::LevelReward::Pay(3);
    Frames(65);
    EXPECT_EQ(purse(), c.paid);
    const Data::LevelReward::Record& reward = Data::LevelReward::Current();
    EXPECT_EQ(reward.m_Ground, 2);
    EXPECT_EQ(reward.m_Multiplier, 3);
    EXPECT_EQ(reward.m_Reward, 11);
    EXPECT_EQ(reward.m_Coins, 26);
    EXPECT_EQ(reward.m_Total, c.paid);
    // A ground reached after the payment changes nothing.
    touch(4);
    EXPECT_EQ(Data::LevelReward::Current().m_Multiplier, 3);
    for (int i = 0; i < 5; ++i)
      Find<EndingGroundController>(("Ending/Grounds/Ground " + std::to_string(i)).c_str())->m_State =
          RunnerGenerator::Interactable::State::None;
  }
}

// The shipped first level, played without steering: its ending run ends the level by either
// rule. With its blocks standing, the squad touches one (the level completes at once) after the
// grounds before it, which are its best distance. With its blocks gone, it reaches the last
// ground, stops there and the level completes a second and a half later, the arrival counted.
class EndingLevelTest : public Testing::GameFixture {
 protected:
  GameManager* GM() { return GameManager::Instance(); }
  void Play() {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GM() && GM()->m_State == GameManager::State::WaitingTapToPlay; }));
    dynamic_cast<LevelLoop::ActionWaitTapToPlay*>(
        LevelLoop::LevelLoopStateDB::Instance()->GetItem(Managers::Events::WaitTapToPlay.m_State)->m_Action)
        ->m_IsTapToPlayPassed = true;
    ASSERT_TRUE(RunUntil([&] { return GM()->m_State == GameManager::State::WaitingPlayerAct; }));
    GM()->m_IsPlayerAct = true;
    ASSERT_TRUE(RunUntil([&] { return GM()->m_State == GameManager::State::Playing; }));
  }
  Data::Local::GameData& Save() { return Data::Local::PlayerData::Instance()->m_Data; }
};

TEST_F(EndingLevelTest, TheEndingRunCompletesTheLevelByEitherRule) {
  for (const bool blocks : {true, false}) {
    SCOPED_TRACE(blocks ? "blocks standing" : "no blocks");
    m_Runtime->Scenes().UnloadAll();
    m_Log.Clear();
    Play();
    Save().m_FinishHighScore = -1;
    const int arrivals = Save().m_EndingArriveCount;
    SceneObject* ending = nullptr;
    for (const auto& root : Managers::LevelManager::Instance()->GetSceneObject().GetScene().Roots())
      if (root->Name() == "Ending") ending = root.get();
    ASSERT_NE(ending, nullptr);
    Engine::Scene& level = ending->GetScene();
    if (!blocks) level.Find("Ending/Obstacles")->SetActive(false);
    const size_t grounds = level.Find("Ending/Grounds")->Children().size();

    double lastGroundAt = -1.0;
    const double until = Engine::Time::GameTimeD() + 120.0;
    while (GM()->m_State == GameManager::State::Playing && Engine::Time::GameTimeD() < until) {
      Frames(1);
      if (lastGroundAt < 0.0 && m_Log.Contains("_isLast=true")) lastGroundAt = Engine::Time::GameTimeD();
    }
    ASSERT_EQ(GM()->m_State, GameManager::State::Completed);
    const auto* runner = Managers::LevelManager::Instance()->GetRunner();
    if (blocks) {
      EXPECT_LT(lastGroundAt, 0.0);
      EXPECT_GE(Save().m_FinishHighScore, 0);
      EXPECT_LT(Save().m_FinishHighScore, static_cast<int>(grounds) - 1);
      EXPECT_EQ(m_Log.Count("event TriggerFinishPlatform _isLast=false"),
                static_cast<size_t>(Save().m_FinishHighScore + 1));
      EXPECT_EQ(Save().m_EndingArriveCount, arrivals);
    } else {
      ASSERT_GT(lastGroundAt, 0.0);
      EXPECT_NEAR(Engine::Time::GameTimeD() - lastGroundAt, EndingObject::COMPLETE_DELAY, 0.05);
      EXPECT_EQ(runner->m_SplineController->FollowSpeed(), 0.0f);
      EXPECT_EQ(Save().m_FinishHighScore, -1);
      EXPECT_EQ(Save().m_EndingArriveCount, arrivals + 1);
      EXPECT_EQ(m_Log.Count("event TriggerFinishPlatform _isLast=false"), grounds - 1);
    }
    EXPECT_FALSE(m_Log.Contains("reached the end of the track"));
  }
}

}  // namespace
