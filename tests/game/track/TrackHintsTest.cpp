#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/spline/Spline.h"
#include "game/track/Interactable.h"
#include "game/track/TrackHints.h"
#include "game/track/gates/GateDefault.h"
#include "game/track/pickups/CollectibleMoney.h"
#include "tests/game/support/GateFixture.h"

using namespace Orvane;
using RunnerGenerator::Interactable;
using RunnerGenerator::TrackHint;
using RunnerGenerator::TrackHints;

namespace {

class TrackHintsTest : public Testing::GateFixture {
 protected:
  // The entry of the object named `name`, or null.
  const TrackHints::Entry* EntryOf(const std::string& name) {
    for (const TrackHints::Entry& entry : TrackHints::Entries())
      if (const Interactable* object = entry.m_Object.Get(); object && object->GetSceneObject().Name() == name)
        return &entry;
    return nullptr;
  }
  TrackHint HintOf(const std::string& name) {
    TrackHint hint;
    if (const TrackHints::Entry* entry = EntryOf(name)) entry->m_Hint->Hint(hint);
    return hint;
  }
};

// Each kind of the shipped track objects says what it is to the squad and what it offers; what
// offers nothing (the ending's grounds, the zones) gives no hints and is not in the view.
TEST_F(TrackHintsTest, EachKindSaysWhatItOffers) {
  using Offer = TrackHint::Offer;
  struct Case {
    const char* kind;
    uint32_t roles;
    Offer offer;
    bool listed;
  };
  const uint32_t gate = TrackHint::Gate | TrackHint::Target, blocker = TrackHint::Blocker, target = TrackHint::Target;
  const Case cases[] = {{"GateDefault", gate, Offer::Damage, true},
                        {"LockedGate", gate, Offer::Damage, true},
                        {"PlinkoGate", gate, Offer::FireRate, true},
                        {"Coin", TrackHint::Pickup, Offer::Coins, true},
                        {"BuffMoney", TrackHint::Pickup, Offer::Coins, true},
                        {"BuffDamage", TrackHint::Pickup, Offer::Damage, true},
                        {"Obstacle", blocker | target, Offer::None, true},
                        {"Enemy", blocker | target, Offer::None, true},
                        {"MoneyThrower", blocker | target, Offer::Coins, true},
                        {"Minion", target, Offer::Clones, true},
                        {"SoldierCard", TrackHint::Pickup | target, Offer::Soldiers, true},
                        {"EndingGround", 0, Offer::None, false},
                        {"SpeedZone", 0, Offer::None, false}};
  SetUpgrades(1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string name = std::string(c.kind) + " 1";
    ASSERT_EQ(Load(Fill(R"([{"template": "$K", "name": "$N"}])", {{"K", c.kind}, {"N", name}})), "");
    Frames(2);
    ASSERT_EQ(EntryOf(name) != nullptr, c.listed);
    if (!c.listed) continue;
    const TrackHint hint = HintOf(name);
    EXPECT_EQ(hint.m_Roles, c.roles);
    EXPECT_EQ(hint.m_Offer, c.offer);
    EXPECT_GT(hint.m_HalfWidth, 0.2f);
  }
}

// A gate's hint is its number as passing applies it, what a hit adds, and the hits its lock and
// question mark take first; a block's is its health left.
TEST_F(TrackHintsTest, AGatesHintIsItsNumberItsGrowthAndItsLock) {
  SetUpgrades(1, 1);
  ASSERT_EQ(
      Load(
          R"([{"template": "GateDefault", "name": "Open", "overrides": {"GateDefault": {"m_Value": -2, "m_IncreaseMultiplier": 1}}},
                     {"template": "LockedGate", "name": "Locked", "overrides": {"GateDefault": {"m_Value": 3, "m_LockObstacleHitCount": 4,
                                                                                               "m_IsQuestionMark": true, "m_QuestionHitCount": 2}}}])"),
      "");
  Frames(2);
  auto* open = Find<RunnerGenerator::GateDefault>("Open");
  TrackHint hint = HintOf("Open");
  EXPECT_FLOAT_EQ(hint.m_Value, open->CollectValue());
  EXPECT_LT(hint.m_Value, 0.0f);
  EXPECT_GT(hint.m_ValuePerHit, 0.0f);
  EXPECT_FLOAT_EQ(hint.m_HitsToOpen, 0.0f);
  open->Damage(MakeBullet(1), {0, 1, 0});
  EXPECT_FLOAT_EQ(HintOf("Open").m_Value, hint.m_Value + hint.m_ValuePerHit);
  EXPECT_FLOAT_EQ(HintOf("Locked").m_HitsToOpen, 4.0f + 2.0f);
}

// Objects join the view when enabled and leave when disabled, and Place measures where each
// stands along the track and to its side again only once it has moved.
TEST_F(TrackHintsTest, TheViewFollowsWhatIsEnabledAndWhereItStands) {
  Engine::SceneObject* trackObject = Engine::SceneObject::Create("Track", &TestScene());
  auto* track = trackObject->AddComponent<Engine::Spline>();
  track->m_Points = {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}};
  ASSERT_EQ(Load(R"([{"template": "Coin", "name": "Coin", "transform": {"position": [1.5, 0, 30]}}])"), "");
  Frames(1);
  ASSERT_NE(EntryOf("Coin"), nullptr);
  TrackHints::Place(*track);
  EXPECT_NEAR(EntryOf("Coin")->m_Distance, 30.0f, 0.05f);
  EXPECT_NEAR(EntryOf("Coin")->m_Offset, 1.5f, 0.01f);

  Engine::SceneObject* coin = TestScene().Find("Coin");
  coin->GetTransform().SetPosition({-2.0f, 0.0f, 60.0f});
  TrackHints::Place(*track);
  EXPECT_NEAR(EntryOf("Coin")->m_Distance, 60.0f, 0.05f);
  EXPECT_NEAR(EntryOf("Coin")->m_Offset, -2.0f, 0.01f);

  const uint64_t version = TrackHints::Version();
  coin->SetActive(false);
  EXPECT_EQ(EntryOf("Coin"), nullptr);
  coin->SetActive(true);
  EXPECT_NE(EntryOf("Coin"), nullptr);
  EXPECT_EQ(TrackHints::Version(), version + 2);
}

// What the squad takes is told once, with the hint as it stood before it gave anything.
TEST_F(TrackHintsTest, TakingAnObjectTellsItsHintOnce) {
  Level();
  SetUpgrades(1, 1);
  ASSERT_EQ(
      Load(
          R"([{"template": "Coin", "name": "Coin", "overrides": {"CollectibleMoney": {"m_isDynamicValue": false, "m_Money": 7}}},
                     {"template": "GateDefault", "name": "Gate", "overrides": {"GateDefault": {"m_GateType": 1, "m_Value": 5}}}])"),
      "");
  Frames(1);
  std::vector<TrackHints::Taking> taken;
  struct Listener {
    std::vector<TrackHints::Taking>* list;
    void Heard(const TrackHints::Taking& taking) { list->push_back(taking); }
  } listener{&taken};
  const auto callback = Core::Callback<const TrackHints::Taking&>::Bind(&listener, &Listener::Heard);
  TrackHints::Taken().Add(callback);
  Engine::BoxCollider* squad = Squad();
  for (const char* name : {"Coin", "Gate", "Coin"}) TestScene().Find(name)->Get<Interactable>()->OnTriggerEnter(*squad);
  TrackHints::Taken().Remove(callback);
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].m_Hint.m_Offer, TrackHint::Offer::Coins);
  EXPECT_FLOAT_EQ(taken[0].m_Hint.m_Value, 7.0f);
  EXPECT_EQ(taken[1].m_Hint.m_Offer, TrackHint::Offer::FireRate);
  EXPECT_FLOAT_EQ(taken[1].m_Hint.m_Value, Find<RunnerGenerator::GateDefault>("Gate")->CollectValue());
}

}  // namespace
