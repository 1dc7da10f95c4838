#pragma once

#include <cstdint>

namespace Orvane::Data {

// The weapon statistic a stat gate changes.
enum class GateType : int32_t { Damage = 0, FireRate = 1, Range = 2 };

// The name of a gate type, for messages ("Damage", "FireRate", "Range"; "GateType N" otherwise).
const char* GateTypeName(GateType type);

}  // namespace Orvane::Data
