/*
 * Applies one change, or two chained ones, to a freshly built ShootData per table row, then
 * compares all four of its numbers with the row. Naming the full result also catches a change that
 * leaks into a field it should leave alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/data/PlayableLimits.h"
#include "game/shooting/RunnerShooterController.h"

using ShootData = Orvane::Game::RunnerShooterController::ShootData;

namespace {

// Nothing goes past what play keeps up with (99999, and the playable fire rate): increases stop
// there (a negative one can go below the floors); decreases clamp to [1, 99999] for damage and
// range and [0.1, the playable rate] for the fire rate; the spread stays in 1..3.
TEST(ShootDataTest, ChangesStayWithinWhatPlayKeepsUpWithAndTheSpreadWithinThree) {
  // Taken from the game's constant so the rows follow it; the row that sets 100 needs this limit
  // to be no higher than 100.
  const float most = Orvane::Data::PlayableLimits::MAX_FIRE_RATE;
  struct Case {
    const char* name;
    // Takes the data by reference so the loop sees the result. A row may chain two calls:
    // SetDamage(200000) stores 99999, so DecreaseDamage(1) then gives 99998, which shows the limit
    // applies when the value is stored.
    std::function<void(ShootData&)> change;
    float damage, fireRate, range;
    int spread;
  };
  const Case cases[] = {
      {"damage up", [](ShootData& d) { d.IncreaseDamage(15000); }, 15001, 1, 10, 1},
      {"damage up past the most", [](ShootData& d) { d.IncreaseDamage(150000); }, 99999, 1, 10, 1},
      {"fire rate up past the most", [](ShootData& d) { d.IncreaseFireRate(1e4f); }, 1, most, 10, 1},
      {"fire rate set past the most", [](ShootData& d) { d.SetFireRate(100); }, 1, most, 10, 1},
      {"range set past the most", [](ShootData& d) { d.SetRange(1e30f); }, 1, 1, 99999, 1},
      {"damage down to floor", [](ShootData& d) { d.DecreaseDamage(5); }, 1, 1, 10, 1},
      {"damage down from the most", [](ShootData& d) { d.SetDamage(200000), d.DecreaseDamage(1); }, 99998, 1, 10, 1},
      {"damage up by negative", [](ShootData& d) { d.IncreaseDamage(-3); }, -2, 1, 10, 1},
      {"fire rate down to floor", [](ShootData& d) { d.DecreaseFireRate(2); }, 1, 0.1f, 10, 1},
      {"fire rate up by negative", [](ShootData& d) { d.IncreaseFireRate(-0.95f); }, 1, 0.05f, 10, 1},
      {"fire rate set to zero", [](ShootData& d) { d.SetFireRate(0); }, 1, 0, 10, 1},
      {"range down", [](ShootData& d) { d.DecreaseRange(4); }, 1, 1, 6, 1},
      {"range down to floor", [](ShootData& d) { d.DecreaseRange(40); }, 1, 1, 1, 1},
      {"range set", [](ShootData& d) { d.SetRange(38); }, 1, 1, 38, 1},
      {"spread up", [](ShootData& d) { d.IncreaseSpread(1); }, 1, 1, 10, 2},
      {"spread up past three", [](ShootData& d) { d.IncreaseSpread(5); }, 1, 1, 10, 3},
      {"spread down past one", [](ShootData& d) { d.SetSpread(3), d.DecreaseSpread(4); }, 1, 1, 10, 1},
      {"spread set outside", [](ShootData& d) { d.SetSpread(9); }, 1, 1, 10, 3},
  };
  for (const Case& c : cases) {
    ShootData data;
    c.change(data);
    // EXPECT keeps going after a mismatch, so one run reports every wrong field and row. The float
    // comparison tolerates rounding, as in 1 - 0.95f against 0.05f.
    EXPECT_FLOAT_EQ(data.m_Damage, c.damage) << c.name;
    EXPECT_FLOAT_EQ(data.m_FireRate, c.fireRate) << c.name;
    EXPECT_FLOAT_EQ(data.m_Range, c.range) << c.name;
    EXPECT_EQ(data.m_Spread, c.spread) << c.name;
  }
}

}  // namespace
