#pragma once

#include <cstdint>

namespace Orvane::Data {

// A minion's (and a clone minion's) animation state, as written to its animator's integer
// parameter "State".
enum class MinionAnimState : int32_t { Idle = 0, Clone = 1, Walk = 2, Push = 3, Roll = 4 };

}  // namespace Orvane::Data
