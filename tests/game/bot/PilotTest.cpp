#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/bot/Pilot.h"

using namespace Orvane;
using Bot::Pilot;
using RunnerGenerator::TrackHint;

namespace {

using Offer = TrackHint::Offer;

TrackHint Gate(Offer offer, float value, float perHit = 0.0f, float hitsToOpen = 0.0f) {
  TrackHint hint;
  hint.m_Roles = TrackHint::Gate | TrackHint::Target;
  hint.m_Offer = offer;
  hint.m_Value = value;
  hint.m_ValuePerHit = perHit;
  hint.m_HitsToOpen = hitsToOpen;
  hint.m_HalfWidth = 2.0f;
  return hint;
}
TrackHint Pickup(Offer offer, float value) {
  TrackHint hint;
  hint.m_Roles = TrackHint::Pickup;
  hint.m_Offer = offer;
  hint.m_Value = value;
  return hint;
}
TrackHint Block(float health, float healthPerHit = 0.0f) {
  TrackHint hint;
  hint.m_Roles = TrackHint::Blocker | (health > 0.0f ? TrackHint::Target : 0u);
  hint.m_Health = health;
  hint.m_HealthPerHit = healthPerHit;
  hint.m_HalfWidth = 1.2f;
  return hint;
}
TrackHint Machine(float coinsPerHit, float hitsLeft) {
  TrackHint hint;
  hint.m_Roles = TrackHint::Target | TrackHint::Blocker;
  hint.m_Offer = Offer::Coins;
  hint.m_ValuePerHit = coinsPerHit;
  hint.m_Health = hitsLeft;
  hint.m_HealthPerHit = 1.0f;
  hint.m_HalfWidth = 1.6f;
  return hint;
}

Pilot::Ahead At(TrackHint hint, float distance, float offset, uint64_t key = 1) {
  return {hint, distance, offset, key};
}

// A squad of damage 2, fire rate 1, range 20 at 7.5 units a second, firing 3 bullets a second.
Pilot::Squad Squad() {
  Pilot::Squad squad;
  squad.damage = 2.0f;
  squad.fireRate = 1.0f;
  squad.range = 20.0f;
  squad.speed = 7.5f;
  squad.bulletsPerSecond = 3.0f;
  return squad;
}

// What the best bot steers for on a few made-up stretches of track, nearest object first.
TEST(PilotTest, SteersForWhatDoesTheWeaponMostGood) {
  struct Case {
    const char* what;
    std::vector<Pilot::Ahead> ahead;
    bool aims;
    float aim;
  };
  const std::vector<Case> cases = {
      {"of two gates the one that raises its statistic most in proportion",
       {At(Gate(Offer::Damage, 1.0f), 20, -2), At(Gate(Offer::FireRate, 0.8f), 20, 2)},
       true,
       2},
      {"a red gate is worse than a small blue one",
       {At(Gate(Offer::Damage, -3.0f), 20, -2), At(Gate(Offer::Range, 1.0f), 20, 2)},
       true,
       2},
      {"a gate that grows with every hit outgrows one that does not",
       {At(Gate(Offer::Damage, -1.0f, 0.5f), 20, -2), At(Gate(Offer::Damage, 0.5f), 20, 2)},
       true,
       -2},
      {"a lock the squad cannot open in time keeps its gate shut",
       {At(Gate(Offer::Damage, 5.0f, 0.0f, 40.0f), 20, -2), At(Gate(Offer::Damage, 0.5f), 20, 2)},
       true,
       2},
      {"a coin close ahead with room to steer back to the gate",
       {At(Pickup(Offer::Coins, 3.0f), 5, 3), At(Gate(Offer::Damage, 1.0f), 30, -2)},
       true,
       3},
      {"no coin when the gate comes right behind it",
       {At(Pickup(Offer::Coins, 3.0f), 5, 3), At(Gate(Offer::Damage, 1.0f), 9, -2),
        At(Gate(Offer::Damage, 0.5f), 9, 2)},
       true,
       -2},
      {"of two targets the money machine", {At(Block(30.0f), 8, -2), At(Machine(2.0f, 20.0f), 10, 2)}, true, 2},
      {"nothing to steer for", {}, false, 0},
  };
  const Pilot pilot({1.0f, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float aim = 99.0f;
    EXPECT_EQ(pilot.Choose(c.ahead, Squad(), aim), c.aims);
    if (c.aims) EXPECT_FLOAT_EQ(aim, c.aim);
  }
}

// Out of the lane of a blocker it cannot break before it gets there; a block it will have shot
// down stays in its lane, and one further than a dodge's reach does not move it yet.
TEST(PilotTest, DodgesOnlyWhatItCannotBreakInTime) {
  struct Case {
    const char* what;
    Pilot::Ahead block;
    bool dodges;
  };
  const std::vector<Case> cases = {
      {"an unbreakable block in the lane", At(Block(0.0f), 6, 0), true},
      {"a block of 100 health against damage 2", At(Block(100.0f), 6, 0), true},
      {"a block of 2 health breaks with the first hit", At(Block(2.0f), 6, 0), false},
      {"a block of three hits, too many in the time left", At(Block(3.0f, 1.0f), 2, 0), true},
      {"a block in the next lane", At(Block(0.0f), 6, 3), false},
      {"a block still far ahead", At(Block(0.0f), 20, 0), false},
  };
  const Pilot pilot({1.0f, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float aim = pilot.AvoidBlockers({c.block}, Squad(), 0.0f);
    EXPECT_EQ(aim != 0.0f, c.dodges) << aim;
    if (c.dodges) EXPECT_GE(std::abs(aim - c.block.offset), c.block.hint.m_HalfWidth);
  }
}

// On the ending run the squad takes the lane of the next row's weakest block.
TEST(PilotTest, TheEndingRunTakesTheWeakestBlockOfTheNextRow) {
  Pilot::Squad squad = Squad();
  squad.finishing = true;
  const std::vector<Pilot::Ahead> ahead = {At(Block(300.0f), 4.0f, -2.8f), At(Block(120.0f), 4.2f, 0.0f),
                                           At(Block(300.0f), 4.0f, 2.8f), At(Block(10.0f), 16.0f, 2.8f)};
  float aim = 99.0f;
  ASSERT_TRUE(Pilot({1.0f, 1}).Choose(ahead, squad, aim));
  EXPECT_FLOAT_EQ(aim, 0.0f);
}

// A gate's worth is the log of what it multiplies the statistic by once the hits the squad will
// land on the way are counted; range past what the bot sees hardly counts.
TEST(PilotTest, AGatesWorthIsWhatItMultipliesItsStatisticBy) {
  const Pilot::Squad squad = Squad();
  EXPECT_NEAR(Pilot::GateWorth(Gate(Offer::Damage, 2.0f), 20.0f, squad), std::log(2.0f), 1e-5f);
  EXPECT_LT(Pilot::GateWorth(Gate(Offer::FireRate, -2.0f), 20.0f, squad), 0.0f);
  // 20 units at 7.5 a second, 3 bullets a second, 80 % landing: 6.4 hits of 0.25 each.
  EXPECT_NEAR(Pilot::GateWorth(Gate(Offer::Damage, 0.0f, 0.25f), 20.0f, squad), std::log(1.8f), 1e-5f);
  Pilot::Squad far = squad;
  far.range = 60.0f;
  EXPECT_FLOAT_EQ(Pilot::GateWorth(Gate(Offer::Range, 10.0f), 20.0f, far), 0.0f);
}

// A clumsy bot gets some gate choices wrong, always the same ones for a seed; the best never.
TEST(PilotTest, AClumsyBotTakesSomeWrongGatesTheSameWayForItsSeed) {
  auto wrong = [](float skill, uint64_t seed) {
    const Pilot pilot({skill, seed});
    std::string choices;
    for (uint64_t key = 1; key <= 200; ++key) {
      float aim = 0.0f;
      pilot.Choose({At(Gate(Offer::Damage, 2.0f), 20, -2, key), At(Gate(Offer::Damage, 0.5f), 20, 2, key)}, Squad(),
                   aim);
      choices += aim > 0.0f ? 'x' : '.';
    }
    return choices;
  };
  EXPECT_EQ(wrong(1.0f, 7).find('x'), std::string::npos);
  const std::string clumsy = wrong(0.0f, 7);
  const auto mistakes = std::count(clumsy.begin(), clumsy.end(), 'x');
  // Wrong choices at 0.6 of the groups, half of which land on the right gate anyway.
  EXPECT_GT(mistakes, 35);
  EXPECT_LT(mistakes, 85);
  EXPECT_EQ(clumsy, wrong(0.0f, 7));
  EXPECT_NE(clumsy, wrong(0.0f, 8));
}

}  // namespace
