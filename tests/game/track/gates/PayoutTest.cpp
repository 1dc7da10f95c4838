#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/core/CoreSlider.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/data/PlayerData.h"
#include "game/track/gates/MoneyThrower.h"
#include "game/track/gates/PlinkoGate.h"
#include "game/track/pickups/CollectableBuff.h"
#include "tests/game/support/GateFixture.h"

using namespace Orvane;
using RunnerGenerator::CollectableBuff;
using RunnerGenerator::Interactable;
using RunnerGenerator::MoneyThrower;
using RunnerGenerator::PlinkoGate;

namespace {

class PayoutTest : public Testing::GateFixture {
 protected:
  // A thrower of `drops` tokens over `hits` hits, with `balls` decorative balls (one above the
  // other, listed top first) and its slider, basket and lamp.
  MoneyThrower* Thrower(int drops, int hits, int balls = 10, int dropType = 0) {
    std::string ballObjects, ballRefs;
    for (int i = 0; i < balls; ++i) {
      const std::string n = std::to_string(i), sep = i ? ", " : "";
      ballObjects += sep + Fill(R"({"name": "Ball $I", "transform": {"position": [0, $Y, 0], "scale": [0, 0, 0]}})",
                                {{"I", n}, {"Y", std::to_string(10 - i)}});
      ballRefs += sep + Fill(R"({"ref": "Thrower/Balls/Ball $I"})", {{"I", n}});
    }
    EXPECT_EQ(Load(Fill(R"([{"name": "Thrower", "layer": "Interactable", "components": [
        {"type": "BoxCollider", "m_IsTrigger": true},
        {"type": "MoneyThrower", "m_InteractionLayers": ["Player"], "m_InteractionTags": ["Player"],
         "m_Colliders": [{"ref": "Thrower", "component": "BoxCollider"}], "m_Preset": {"asset": "CloneGatePreset"},
         "m_DropType": $TYPE, "m_Value": 7, "m_TotalDropCount": $DROPS, "m_TotalHitCount": $HITS,
         "m_DropPoint": {"ref": "Thrower/Drop"}, "m_Basket": {"ref": "Thrower/Basket"},
         "m_MachineRenderer": {"ref": "Thrower/Body", "component": "MeshRenderer"},
         "m_LampRenderer": {"ref": "Thrower/Lamp", "component": "MeshRenderer"},
         "m_ButtonRenderer": {"ref": "Thrower/Button", "component": "MeshRenderer"},
         "m_IndicatorSlider": {"ref": "Thrower/Bar", "component": "CoreSlider"}, "m_FillableBalls": [$REFS]}],
      "children": [{"name": "Drop", "transform": {"position": [0, 1, -1]}}, {"name": "Basket"},
                   {"name": "Body", "components": [{"type": "MeshRenderer"}]},
                   {"name": "Lamp", "components": [{"type": "MeshRenderer"}]},
                   {"name": "Button", "components": [{"type": "MeshRenderer"}]},
                   {"name": "Bar", "components": [{"type": "MeshRenderer"},
                                                  {"type": "CoreSlider", "m_Fill": {"ref": "Thrower/Bar", "component": "MeshRenderer"}}]},
                   {"name": "Balls", "children": [$BALLS]}]}])",
                        {{"TYPE", std::to_string(dropType)},
                         {"DROPS", std::to_string(drops)},
                         {"HITS", std::to_string(hits)},
                         {"REFS", ballRefs},
                         {"BALLS", ballObjects}})),
              "");
    return Find<MoneyThrower>("Thrower");
  }
  int Tokens() {
    int n = 0;
    for (const auto& root : TestScene().Roots()) n += root->Get<CollectableBuff>() ? 1 : 0;
    return n;
  }
};

// Four throws over twenty hits: marks at 0, 5, 10, 15 and 20 with the basket 1.25 lower at
// each; the 5th, 10th, 15th and 20th hits throw, and the 20th leaves the machine spent (broken,
// its button red), deaf to further hits.
TEST_F(PayoutTest, TheThrowerThrowsAtEachMarkAndStopsAfterTheLast) {
  MoneyThrower* thrower = Thrower(4, 20);
  Frames(1);
  ASSERT_EQ(thrower->m_GateDataList.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(thrower->m_GateDataList[i].m_TriggerValue, 5.0f * i);
    EXPECT_FLOAT_EQ(thrower->m_GateDataList[i].m_BasketY, -1.25f * i);
  }
  m_Runtime->RemoveSystem(m_Game->Physics());  // the tokens stay where they are made
  Bullet* bullet = MakeBullet(1);
  for (int throws = 1; throws <= 4; ++throws) {
    for (int i = 0; i < 4; ++i) thrower->Damage(bullet, {0, 1, 0});
    EXPECT_EQ(thrower->DropCount(), throws - 1);
    thrower->Damage(bullet, {0, 1, 0});
    EXPECT_EQ(thrower->DropCount(), throws);
    Frames(12);
  }
  EXPECT_EQ(Tokens(), 4);
  EXPECT_EQ(thrower->m_State, Interactable::State::Broken);
  Frames(30);
  EXPECT_EQ(Find<Engine::MeshRenderer>("Thrower/Button")->BaseColor(), Engine::Color(1, 0, 0, 1));
  for (int i = 0; i < 10; ++i) thrower->Damage(bullet, {0, 1, 0});
  EXPECT_EQ(thrower->DropCount(), 4);
  for (const auto& root : TestScene().Roots())
    if (auto* token = root->Get<CollectableBuff>()) EXPECT_FLOAT_EQ(token->m_Value, 7.0f);
}

// Hits in the tenth of a second after a throw are ignored; shot up to 7 and left alone the
// gauge drains back to the mark reached (5), not to 0; with 10 balls and a last mark of 20 a
// shown gauge of 9 has the four lowest balls grown.
TEST_F(PayoutTest, TheThrowersGaugeKeepsItsMarksAndFillsItsBallsFromTheBottom) {
  MoneyThrower* thrower = Thrower(4, 20);
  Frames(1);
  m_Runtime->RemoveSystem(m_Game->Physics());
  Bullet* bullet = MakeBullet(1);
  for (int i = 0; i < 5; ++i) thrower->Damage(bullet, {0, 1, 0});
  EXPECT_EQ(thrower->DropCount(), 1);
  thrower->Damage(bullet, {0, 1, 0});
  EXPECT_FLOAT_EQ(thrower->m_FixedValue, 5.0f);
  Frames(12);
  thrower->Damage(bullet, {0, 1, 0});
  thrower->Damage(bullet, {0, 1, 0});
  EXPECT_FLOAT_EQ(thrower->m_FixedValue, 7.0f);
  Frames(60 * 25);
  EXPECT_FLOAT_EQ(thrower->m_FixedValue, 5.0f);

  thrower->m_FixedValue = 9.0f;
  Frames(120);
  EXPECT_NEAR(thrower->m_LerpValue, 9.0f, 0.2f);
  int grown = 0;
  for (int i = 0; i < 10; ++i) {
    const float scale = TestScene().Find("Thrower/Balls/Ball " + std::to_string(i))->GetTransform().LocalScale().x;
    grown += scale == 1.0f;
    // The lowest balls are the last ones listed.
    EXPECT_EQ(scale, i >= 6 ? 1.0f : 0.0f) << i;
  }
  EXPECT_EQ(grown, 4);
  EXPECT_NEAR(Find<CoreSlider>("Thrower/Bar")->Value(), (9.0f - 5.0f) / 5.0f, 0.05f);
}

// A thrower whose preset lacks its drop type, or that throws nothing, does not load.
TEST_F(PayoutTest, AThrowerNeedsAPresetEntryAndAThrow) {
  const std::string error = Load(R"([{"name": "Broke", "components": [
      {"type": "MoneyThrower", "m_Preset": {"asset": "CloneGatePreset"}, "m_DropType": 9, "m_TotalDropCount": 0}]}])");
  EXPECT_NE(error.find("Broke"), std::string::npos) << error;
  EXPECT_NE(error.find("m_DropType"), std::string::npos) << error;
  EXPECT_NE(error.find("m_TotalDropCount"), std::string::npos) << error;
}

// A plinko gate drops its level's number of balls into its container on every hit, keeps its
// number, and levels up as its gauge reaches each mark, as long as balls of its own are left;
// once passed it takes no hits.
TEST_F(PayoutTest, APlinkoGateDropsBallsOnEveryHitAndLevelsUpWhileItHasBallsLeft) {
  const std::string fields = R"(, "m_GateDataList": [{"m_TriggerValue": 0, "m_CloneCount": 3},
      {"m_TriggerValue": 4, "m_CloneCount": 5}, {"m_TriggerValue": 9, "m_CloneCount": 6}],
      "m_PlinkoBall": {"template": "PlinkoBall"}, "m_SpawnPoint": {"ref": "Plinko/Spawn"},
      "m_Container": {"ref": "Plinko/Board"}, "m_BallLifetime": 0)";
  ASSERT_EQ(Load("[" +
                 GateJson("Plinko", 1, 6, 1, 0, fields, "PlinkoGate",
                          R"(, {"name": "Board"}, {"name": "Spawn", "transform": {"position": [0, 3, 0]}})") +
                 "]"),
            "");
  auto* gate = Find<PlinkoGate>("Plinko");
  Engine::SceneObject* board = TestScene().Find("Plinko/Board");
  Frames(1);
  Bullet* bullet = MakeBullet(1);
  gate->Damage(bullet, {0, 1, 0});
  EXPECT_EQ(board->Children().size(), 3u);
  EXPECT_NE(board->Children()[0]->Get<Engine::Rigidbody>(), nullptr);
  EXPECT_EQ(Find<Engine::TextLabel>("Plinko/Value")->Text(), "+6");
  for (int i = 0; i < 3; ++i) gate->Damage(bullet, {0, 1, 0});
  // The hit that reaches the mark drops the new level's balls.
  EXPECT_EQ(gate->m_CurrentLevel, 1);
  EXPECT_EQ(board->Children().size(), 3u + 3u + 3u + 5u);
  Frames(1);
  EXPECT_FLOAT_EQ(gate->m_FixedValue, 4.0f);
  gate->Damage(bullet, {0, 1, 0});
  EXPECT_EQ(board->Children().size(), 19u);
  // The board holds the gate's own balls only: once all are out, a hit drops none.
  constexpr auto balls = static_cast<size_t>(PlinkoGate::PREPARED_BALLS);
  for (int i = 0; i < 3; ++i) gate->Damage(bullet, {0, 1, 0});
  EXPECT_EQ(board->Children().size(), balls);
  EXPECT_EQ(gate->BallCount(), balls);
  EXPECT_EQ(gate->DroppedCount(), static_cast<int32_t>(balls));
  Frames(2);
  // Balls fall.
  EXPECT_LT(board->Children()[0]->GetTransform().Position().y, 3.0f);
  gate->OnInteraction(*Squad());
  gate->m_State = Interactable::State::Broken;
  gate->Damage(bullet, {0, 1, 0});
  EXPECT_EQ(gate->m_CurrentLevel, 1);
  EXPECT_EQ(Find<Engine::TextLabel>("Plinko/Value")->Text(), "+6");
}

// A token picked up by the squad credits its coins to the run's purse (a second later, with the
// coin effect and "OnCollectMoney" at once) or its value to the statistic, while its label
// shows ten times the value; thrown off the side it loses its sideways speed, not its fall.
TEST_F(PayoutTest, TokensCreditCoinsOrAStatisticAndStayOnTheTrack) {
  Game::RunnerShooterController::ShootData& shot = Level();
  auto* player = Data::Local::PlayerData::Instance();
  ASSERT_NE(player, nullptr);
  int events = 0;
  Managers::EventManager::StartListening(
      Managers::Events::OnCollectMoney,
      Managers::EventListener::Make(this, 1, [&events](const Managers::EventParams*) { ++events; }));
  ASSERT_EQ(Load(R"([{"template": "BuffMoney", "name": "Coins", "transform": {"position": [0, 1, 0]}},
                     {"template": "BuffDamage", "name": "Punch", "transform": {"position": [2, 1, 0]},
                      "overrides": {"CollectableBuff": {"m_Value": 0.5}}}])"),
            "");
  Frames(1);
  EXPECT_EQ(Find<Engine::TextLabel>("Punch/Amount")->Text(), "+5");
  const int64_t before = player->m_Data.m_InGameCurrencies.m_Coin.m_Value;
  Engine::BoxCollider* squad = Squad();
  Find<CollectableBuff>("Coins")->OnTriggerEnter(*squad);
  Find<CollectableBuff>("Punch")->OnTriggerEnter(*squad);
  Find<CollectableBuff>("Punch")->OnTriggerEnter(*squad);
  EXPECT_EQ(events, 1);
  EXPECT_FLOAT_EQ(shot.m_Damage, 1.5f);
  Frames(70);
  EXPECT_EQ(player->m_Data.m_InGameCurrencies.m_Coin.m_Value, before + 10);
  EXPECT_EQ(TestScene().Find("Coins"), nullptr);  // gone once its pop has played

  ASSERT_EQ(Load(R"([{"template": "BuffRange", "name": "Flung", "transform": {"position": [6, 5, 0]}}])"), "");
  auto* flung = Find<Engine::Rigidbody>("Flung");
  Frames(1, Engine::Time::FixedDeltaTime());
  flung->SetVelocity({4, 0, 3});
  Frames(2, Engine::Time::FixedDeltaTime());
  EXPECT_FLOAT_EQ(flung->Velocity().x, 0.0f);
  EXPECT_NEAR(flung->Velocity().z, 3.0f, 0.2f);
  EXPECT_LT(flung->Velocity().y, 0.0f);
}

}  // namespace
