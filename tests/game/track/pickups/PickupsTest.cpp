#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/data/IncrementalManager.h"
#include "game/data/PlayerData.h"
#include "game/track/ModuleDamageable.h"
#include "game/track/pickups/CollectibleMoney.h"
#include "game/track/pickups/CollectibleSoldierCard.h"
#include "game/track/pickups/ReleasedSoldier.h"
#include "tests/game/support/GateFixture.h"

using namespace Orvane;
using RunnerGenerator::CollectibleMoney;
using RunnerGenerator::CollectibleSoldierCard;
using RunnerGenerator::Interactable;
using RunnerGenerator::ReleasedSoldier;

namespace {

class PickupsTest : public Testing::GateFixture {
 protected:
  Data::Local::PlayerData& Player() { return *Data::Local::PlayerData::Instance(); }
  int64_t Purse() { return Player().m_Data.m_InGameCurrencies.m_Coin.m_Value; }

  // The level's runner, whose damage the soldiers' knocks carry.
  void Runner() { Level().m_Damage = 2.0f; }
  // The card's soldiers that have been released and are still out (active).
  std::vector<ReleasedSoldier*> Released() {
    std::vector<ReleasedSoldier*> all, out;
    for (const auto& root : TestScene().Roots()) root->FindAllInChildren<ReleasedSoldier>(all);
    for (ReleasedSoldier* soldier : all)
      if (soldier->IsSliding() || soldier->HasKnocked()) out.push_back(soldier);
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

// A full card collected by one more hit slides off to the side of the track and releases its
// soldiers one after the other, 0.1 s apart, where it stood: each five times the figure's size,
// with its box collider and a body that cannot turn, standing still for 0.35 s and then pushed
// on along the track, faster than the squad runs.
TEST_F(PickupsTest, AFullCardReleasesItsSoldiersToSlideAheadAlongTheTrack) {
  Runner();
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
  const size_t first = Released().size();
  EXPECT_GE(first, 1u);
  EXPECT_LE(first, 2u);
  ReleasedSoldier* soldier = Released().front();
  Engine::Transform& t = soldier->GetTransform();
  EXPECT_NEAR(glm::length(t.Position() - start), 0.0f, 1e-3f);
  EXPECT_EQ(t.LocalScale(), Engine::Vector3(CollectibleSoldierCard::SOLDIER_SCALE));
  auto* box = soldier->GetSceneObject().Get<Engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->IsTrigger());
  EXPECT_EQ(box->Center(), Engine::Vector3(0.0f, 0.25f, 0.0f));
  EXPECT_EQ(box->Size(), Engine::Vector3(0.3f, 0.5f, 0.3f));
  auto* body = soldier->GetSceneObject().Get<Engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(static_cast<int>(body->Constraints()) & static_cast<int>(Engine::RigidbodyConstraints::FreezeRotation),
            static_cast<int>(Engine::RigidbodyConstraints::FreezeRotation));
  Frames(15);  // 0.25 s: not pushed yet
  EXPECT_NEAR(t.Position().z, start.z, 0.01f);
  Frames(30);
  ASSERT_EQ(Released().size(), 5u);
  EXPECT_GT(t.Position().z, start.z + 1.0f) << "pushed on after 0.35 s";
  const float z = t.Position().z;
  Frames(30);
  EXPECT_GT((t.Position().z - z) / 0.5f, 7.5f) << "faster than the squad runs";
  EXPECT_NEAR(t.Position().x, start.x, 0.01f) << "straight on along the track";
  EXPECT_NEAR(t.Position().y, start.y, 0.01f) << "on the track";
  Frames(150);  // nothing in the way: put away after their time
  EXPECT_TRUE(Released().empty());
}

// Released soldiers knock into what stands ahead of them: each gives the first track object it
// runs into one hit of the squad's damage (a crate counts it, an enemy loses the damage) and is
// thrown back; pick-ups on the way stay for the squad.
TEST_F(PickupsTest, ReleasedSoldiersKnockIntoWhatStandsAhead) {
  Runner();
  ASSERT_EQ(Load(R"([{"template": "SoldierCard", "name": "Card"},
      {"template": "Coin", "name": "Coin", "transform": {"position": [0, 0, 5]}},
      {"template": "Obstacle", "name": "Crate", "transform": {"position": [0, 0, 14]},
       "overrides": {"ModuleDamageable": {"m_MaxHitCount": 3}}},
      {"template": "Enemy", "name": "Gunman", "transform": {"position": [0, 0, 22]},
       "overrides": {"ModuleDamageable": {"m_MaxHealth": 10}}}])"),
            "");
  Frames(1);
  auto* card = Find<CollectibleSoldierCard>("Card");
  for (int i = 0; i < 5; ++i) card->Damage(MakeBullet(1), {0, 2, 0});
  card->OnTriggerEnter(*Squad("Squad"));
  Frames(240);
  auto* crate = Find<Game::ModuleDamageable>("Crate");
  auto* gunman = Find<Game::ModuleDamageable>("Gunman");
  // Three soldiers break the crate; the two after it find the gunman.
  EXPECT_EQ(Find<Interactable>("Crate")->m_State, Interactable::State::Broken);
  EXPECT_EQ(crate->m_DamageCount, 3);
  EXPECT_FLOAT_EQ(gunman->m_Health, 10.0f - 2 * 2.0f);
  EXPECT_EQ(Find<Interactable>("Coin")->m_State, Interactable::State::None);
  EXPECT_TRUE(Released().empty()) << "all thrown back and put away";
}

// Run into before it is full, a card gives the soldiers it holds; an empty one only stops
// reacting (it stays where it stands).
TEST_F(PickupsTest, ACardRunIntoGivesTheSoldiersItHolds) {
  Runner();
  int n = 0;
  for (const int hits : {2, 0}) {
    SCOPED_TRACE(std::to_string(hits) + " hits");
    const std::string name = "Card " + std::to_string(++n);
    ASSERT_EQ(Load(Fill(R"([{"template": "SoldierCard", "name": "$N"}])", {{"N", name}})), "");
    Frames(1);
    auto* card = Find<CollectibleSoldierCard>(name.c_str());
    for (int i = 0; i < hits; ++i) card->Damage(MakeBullet(1), {0, 2, 0});
    const Engine::Vector3 start = card->GetTransform().Position();
    card->OnTriggerEnter(*Squad(name + " squad"));
    EXPECT_TRUE(card->IsCollected());
    card->Damage(MakeBullet(1), {0, 2, 0});
    Frames(40);
    EXPECT_EQ(Released().size(), static_cast<size_t>(hits));
    EXPECT_EQ(card->GetTransform().Position() == start, hits == 0);
    EXPECT_EQ(Find<Engine::TextLabel>((name + "/Visual/Card/Count").c_str())->Text(), std::to_string(hits) + "/5");
    Frames(200);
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
