#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/data/IncrementalManager.h"
#include "game/data/PlayerData.h"
#include "game/track/pickups/CollectibleMoney.h"
#include "game/track/pickups/CollectibleSoldierCard.h"
#include "game/track/pickups/RecruitedSoldier.h"
#include "tests/game/support/GateFixture.h"

using namespace Orvane;
using RunnerGenerator::CollectibleMoney;
using RunnerGenerator::CollectibleSoldierCard;
using RunnerGenerator::Interactable;
using RunnerGenerator::RecruitedSoldier;

namespace {

class PickupsTest : public Testing::GateFixture {
 protected:
  Data::Local::PlayerData& Player() { return *Data::Local::PlayerData::Instance(); }
  int64_t Purse() { return Player().m_Data.m_InGameCurrencies.m_Coin.m_Value; }

  // The level's runner with a squad object in its rotation container, which recruits join.
  Engine::SceneObject* Squad3D() {
    Level();
    auto* runner = Managers::LevelManager::Instance()->GetRunner();
    Engine::SceneObject* squad = Engine::SceneObject::Create("Rotation", &TestScene());
    squad->GetTransform().SetPosition({0, 0, -20});
    runner->m_RotationContainer = squad;
    return squad;
  }
  // The card's soldiers that have been handed out (active), wherever they went.
  std::vector<RecruitedSoldier*> Recruits() {
    std::vector<RecruitedSoldier*> all, out;
    for (const auto& root : TestScene().Roots()) root->FindAllInChildren<RecruitedSoldier>(all);
    for (RecruitedSoldier* soldier : all)
      if (soldier->IsJoining()) out.push_back(soldier);
    return out;
  }
};

// A coin is worth the "Money" upgrade's step of the current level (its last step past the
// table), or its own amount when not dynamic; run into, it adds that to the run's purse once,
// a second later (when its coins reach the counter), and a bullet that hits it is swallowed.
TEST_F(PickupsTest, ACoinIsWorthItsLevelsMoneyStepAndPaysOnce) {
  Engine::SceneObject::Create("Incremental", &TestScene())->AddComponent<IncrementalIdle::IncrementalManager>();
  struct Case {
    bool dynamic;
    int level;
    int64_t worth;
  };
  int n = 0;
  for (const Case c : {Case{false, 0, 100}, Case{true, 0, 1}, Case{true, 2, 3}, Case{true, 500, 8}}) {
    SCOPED_TRACE(std::to_string(c.level) + (c.dynamic ? " dynamic" : " fixed"));
    Player().m_Data.m_CurrentLevelIndex = c.level;
    const std::string name = "Coin " + std::to_string(++n);
    ASSERT_EQ(Load(Fill(R"([{"template": "Coin", "name": "$N",
                             "overrides": {"CollectibleMoney": {"m_isDynamicValue": $D, "m_Money": 100}}}])",
                        {{"N", name}, {"D", c.dynamic ? "true" : "false"}})),
              "");
    Frames(1);
    auto* coin = Find<CollectibleMoney>(name.c_str());
    EXPECT_EQ(coin->m_Money, c.worth);
    const int64_t before = Purse();
    Engine::BoxCollider* squad = Squad(name + " squad");
    coin->OnTriggerEnter(*squad);
    coin->OnTriggerEnter(*squad);
    EXPECT_EQ(Purse(), before);
    Frames(65);
    EXPECT_EQ(Purse(), before + c.worth);
    EXPECT_EQ(coin->m_State, Interactable::State::Interacted);
  }
  Bullet* bullet = MakeBullet(3);
  Find<CollectibleMoney>("Coin 1")->Damage(bullet, {0, 1, 0});
  EXPECT_FALSE(bullet->GetSceneObject().ActiveSelf());
}

// Five hits put five soldiers on the card (5/5, the strip full); the sixth collects it: it
// slides off to the side and releases its five soldiers a tenth of a second apart, each of
// which hops into its own place behind the squad.
TEST_F(PickupsTest, AFullCardReleasesItsSoldiersIntoTheSquad) {
  Engine::SceneObject* squad = Squad3D();
  ASSERT_EQ(Load(R"([{"template": "SoldierCard", "name": "Card"}])"), "");
  Frames(1);
  auto* card = Find<CollectibleSoldierCard>("Card");
  auto* count = Find<Engine::TextLabel>("Card/Visual/Card/Count");
  auto* strip = Find<Engine::MeshRenderer>("Card/Visual/Card/Strip");
  EXPECT_EQ(count->Text(), "0/5");
  Bullet* bullet = MakeBullet(1);
  for (int hit = 1; hit <= 5; ++hit) {
    bullet->GetSceneObject().SetActive(true);
    card->Damage(bullet, {0, 2, 0});
    EXPECT_FALSE(bullet->GetSceneObject().ActiveSelf());
  }
  EXPECT_EQ(count->Text(), "5/5");
  EXPECT_FLOAT_EQ(strip->FillAmount(), 1.0f);
  EXPECT_FALSE(card->m_isFull);
  const Engine::Vector3 start = card->GetTransform().Position();
  card->Damage(bullet, {0, 2, 0});
  EXPECT_TRUE(card->m_isFull);
  EXPECT_TRUE(card->IsCollected());
  EXPECT_EQ(count->Text(), "5/5");

  // The slide takes its 0.3 s in physics steps, one a frame; then a soldier every 0.1 s.
  Frames(16);
  EXPECT_NEAR(card->GetTransform().Position().x, start.x + CollectibleSoldierCard::CONVEYOR_SIDE, 0.6f);
  EXPECT_GT(card->GetTransform().Position().z, start.z + 10.0f);
  const size_t first = Recruits().size();
  EXPECT_GE(first, 1u);
  EXPECT_LE(first, 2u);
  Frames(30);
  const std::vector<RecruitedSoldier*> recruits = Recruits();
  ASSERT_EQ(recruits.size(), 5u);
  Frames(60);
  std::vector<bool> taken(5, false);
  for (RecruitedSoldier* soldier : recruits) {
    EXPECT_TRUE(soldier->IsJoined());
    ASSERT_LT(soldier->Slot(), 5);
    EXPECT_FALSE(taken[static_cast<size_t>(soldier->Slot())]) << "two soldiers in one place";
    taken[static_cast<size_t>(soldier->Slot())] = true;
    const Engine::Vector3 place = squad->GetTransform().TransformPoint(RecruitedSoldier::SlotPosition(soldier->Slot()));
    EXPECT_NEAR(glm::length(soldier->GetTransform().Position() - place), 0.0f, 1e-3f);
  }
  // They keep their places as the squad runs on.
  squad->GetTransform().SetPosition({1, 0, 5});
  Frames(1);
  for (RecruitedSoldier* soldier : recruits)
    EXPECT_NEAR(soldier->GetTransform().Position().z,
                squad->GetTransform().TransformPoint(RecruitedSoldier::SlotPosition(soldier->Slot())).z, 1e-3f);
}

// Run into before it is full, a card gives the soldiers it holds; an empty one only stops
// reacting (it stays where it stands).
TEST_F(PickupsTest, ACardRunIntoGivesTheSoldiersItHolds) {
  Squad3D();
  int n = 0;
  for (const int hits : {2, 0}) {
    SCOPED_TRACE(std::to_string(hits) + " hits");
    const std::string name = "Card " + std::to_string(++n);
    ASSERT_EQ(Load(Fill(R"([{"template": "SoldierCard", "name": "$N"}])", {{"N", name}})), "");
    Frames(1);
    auto* card = Find<CollectibleSoldierCard>(name.c_str());
    for (int i = 0; i < hits; ++i) card->Damage(MakeBullet(1), {0, 2, 0});
    const size_t before = Recruits().size();
    const Engine::Vector3 start = card->GetTransform().Position();
    card->OnTriggerEnter(*Squad(name + " squad"));
    EXPECT_TRUE(card->IsCollected());
    card->Damage(MakeBullet(1), {0, 2, 0});
    Frames(60);
    EXPECT_EQ(Recruits().size() - before, static_cast<size_t>(hits));
    EXPECT_EQ(card->GetTransform().Position() == start, hits == 0);
    EXPECT_EQ(Find<Engine::TextLabel>((name + "/Visual/Card/Count").c_str())->Text(), std::to_string(hits) + "/5");
  }
}

// A card without its damageable module and a ground without its multiplier text are load
// errors that name the object and what is missing; the rest loads.
TEST_F(PickupsTest, DataFaultsAreLoadErrorsNamingTheObject) {
  struct Case {
    const char* json;
    const char* object;
    const char* says;
  };
  const Case cases[] = {
      {R"([{"name": "Bare card", "components": [{"type": "CollectibleSoldierCard"}]}])", "Bare card",
       "ModuleDamageable"},
      {R"([{"name": "Blank ground", "components": [{"type": "MeshRenderer"},
            {"type": "EndingGroundController", "GraphicsRenderer": {"ref": "Blank ground", "component": "MeshRenderer"}}]}])",
       "Blank ground", "MultiplyText"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    const std::string errors = Load(c.json);
    EXPECT_NE(errors.find(c.object), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
  }
}

}  // namespace
