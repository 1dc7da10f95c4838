#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace Orvane::Data {

// What play keeps up with, whatever a remote table, a save or a level says: a value past these
// is accepted by its field's type but would make frames too long to end (or a level too long
// to finish), so it is brought within them with a warning where it is read.
struct PlayableLimits {
  static constexpr float MIN_FIRE_RATE = 0.1f;
  // A weapon's firing animation holds up to six shots a cycle: at this rate that is sixty
  // volleys a second, one a frame at 60 frames a second. The squad plays at about 7 at most.
  static constexpr float MAX_FIRE_RATE = 10.0f;
  // Damage and range, as the shot figures keep them.
  static constexpr float MIN_SHOT_STAT = 1.0f;
  static constexpr float MAX_SHOT_STAT = 99999.0f;
  // Clones added to each minion's throw and each clone gate's count: a throw never takes more
  // clones than its pool holds either (see Minion).
  static constexpr float MAX_CLONE_UPGRADE = 100.0f;
  // Coins a pick-up is worth.
  static constexpr float MAX_COIN_VALUE = 1e6f;
  // Volleys one weapon fires in one frame, however long the frame and high the rate.
  static constexpr int MAX_VOLLEYS_PER_FRAME = 4;
};

// The range an upgrade's values are played within, by its identifier ("Damage", "FireRate",
// "Range", "CloneNo", "Money"); nothing for an identifier the game does not read. Zero stands
// (a weapon that does not fire still runs its level to the end); what is past the top does not.
inline std::optional<std::pair<float, float>> UpgradeValueRange(std::string_view id) {
  using L = PlayableLimits;
  if (id == "FireRate") return std::pair{0.0f, L::MAX_FIRE_RATE};
  if (id == "Damage" || id == "Range") return std::pair{0.0f, L::MAX_SHOT_STAT};
  if (id == "CloneNo") return std::pair{0.0f, L::MAX_CLONE_UPGRADE};
  if (id == "Money") return std::pair{0.0f, L::MAX_COIN_VALUE};
  return std::nullopt;
}

}  // namespace Orvane::Data
