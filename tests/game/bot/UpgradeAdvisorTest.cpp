#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/bot/UpgradeAdvisor.h"
#include "game/data/IncrementalProperty.h"

using namespace Orvane;
using Bot::UpgradeAdvisor;
using IncrementalIdle::IncrementalProperty;

namespace {

IncrementalProperty Property(const char* id, std::vector<IncrementalIdle::IncrementalValue> steps, int at = 0) {
  IncrementalProperty property;
  property.m_Id = id;
  property.m_Values = std::move(steps);
  property.m_CurrentValueIndex = at;
  return property;
}

// The advisor picks the affordable upgrade with the most good per coin.
TEST(UpgradeAdvisorTest, PicksTheMostGoodPerCoinAmongWhatItCanAfford) {
  const std::vector<IncrementalProperty> table = {
      Property("Damage", {{0, 1.0f}, {60, 2.0f}}),     // doubles the damage: ln 2 for 60
      Property("FireRate", {{0, 1.0f}, {40, 1.1f}}),   // ln 1.1 for 40
      Property("Range", {{0, 20.0f}, {40, 30.0f}}),    // half of ln 1.5 for 40
      Property("CloneNo", {{0, 1.0f}, {500, 2.0f}}),   // too dear
      Property("Money", {{0, 1.0f}, {50, 2.0f}}),      // a coin of 1 worth 2: 0.8 ln 2 for 50
      Property("Unknown", {{0, 1.0f}, {1, 100.0f}})};  // nothing the bot knows of
  struct Case {
    int64_t coins;
    const char* best;
  };
  for (const Case c : {Case{1000, "Damage"}, Case{59, "Money"}, Case{49, "Range"}, Case{39, ""}}) {
    SCOPED_TRACE(c.coins);
    const IncrementalProperty* best = UpgradeAdvisor::Best(table, c.coins, 1.0f);
    EXPECT_EQ(best ? best->m_Id : std::string(), c.best);
  }
}

// What a step does: damage and fire rate by their ratio, range up to what the bot sees, clones
// and coins by what they add; a maxed upgrade does nothing.
TEST(UpgradeAdvisorTest, WeighsEachUpgradeByWhatItMultiplies) {
  EXPECT_NEAR(UpgradeAdvisor::Gain(Property("Damage", {{0, 2.0f}, {10, 3.0f}}), 1.0f), std::log(1.5f), 1e-6f);
  EXPECT_FLOAT_EQ(UpgradeAdvisor::Gain(Property("Range", {{0, 40.0f}, {10, 50.0f}}), 1.0f), 0.0f);
  EXPECT_GT(UpgradeAdvisor::Gain(Property("CloneNo", {{0, 1.0f}, {10, 2.0f}}), 1.0f), 0.0f);
  // A coin worth 9 gains less from +1 than a coin worth 1.
  const IncrementalProperty money = Property("Money", {{0, 1.0f}, {10, 2.0f}});
  EXPECT_GT(UpgradeAdvisor::Gain(money, 1.0f), UpgradeAdvisor::Gain(money, 9.0f));
  EXPECT_FLOAT_EQ(UpgradeAdvisor::Gain(Property("Damage", {{0, 1.0f}, {10, 2.0f}}, 1), 1.0f), 0.0f);
}

}  // namespace
