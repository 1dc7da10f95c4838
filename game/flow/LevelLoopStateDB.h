#pragma once

#include "game/core/Database.h"
#include "game/flow/State.h"

namespace Orvane::LevelLoop {

// Every level-loop state; the first item is the state the loop starts with.
class LevelLoopStateDB : public Core::Data::Database<LevelLoopStateDB, Core::LevelLoop::State> {};

}  // namespace Orvane::LevelLoop
