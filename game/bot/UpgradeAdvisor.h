#pragma once

#include <cstdint>
#include <vector>

namespace Orvane::IncrementalIdle {
class IncrementalProperty;
}

namespace Orvane::Bot {

// Which upgrade helps the squad most for its price, as a player who knows the game weighs it:
// damage and fire rate by how much they multiply the weapon's hits, range less (past what the
// squad sees it hardly helps), more clones a little, and coins by how much more each coin will
// be worth.
class UpgradeAdvisor {
 public:
  // The good the next step of `property` does (the log of what it multiplies); 0 at its last step
  // or for an upgrade the bot does not know. `coinWorth` is what a coin of the coming level is
  // worth before the "Money" upgrade's part.
  static float Gain(const IncrementalIdle::IncrementalProperty& property, float coinWorth);
  // The affordable upgrade with the most good per coin, or null when none can be bought.
  static const IncrementalIdle::IncrementalProperty* Best(
      const std::vector<IncrementalIdle::IncrementalProperty>& properties, int64_t coins, float coinWorth);
};

}  // namespace Orvane::Bot
