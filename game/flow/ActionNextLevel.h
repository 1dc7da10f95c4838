#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "game/flow/StateAction.h"

namespace Orvane::LevelLoop {

// Moves on from the level-complete screen: banks what reached the run's purse after the level
// was completed (ActionLevelComplete banked the rest).
class ActionNextLevel : public Core::LevelLoop::StateAction {
 public:
  Engine::Routine Action() override;
  // The loop counter after completing into `newIndex`, with `levelCount` configured levels.
  static int32_t NextLoopCount(int32_t loopCount, int32_t newIndex, int32_t levelCount, int32_t interstitialStartLevel);
  static void Describe(Engine::Schema<ActionNextLevel>&) {}
};

}  // namespace Orvane::LevelLoop
