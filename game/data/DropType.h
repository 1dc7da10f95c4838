#pragma once

#include <cstdint>

namespace Orvane::Data {

// What a pick-up gives: coins or one of the weapon's statistics. Its names are shown to the player.
enum class DropType : int32_t { Money = 0, FireRate = 1, Damage = 2, Range = 3 };

// "Money", "FireRate", "Damage" or "Range" ("DropType N" otherwise).
const char* DropTypeName(DropType type);

}  // namespace Orvane::Data
