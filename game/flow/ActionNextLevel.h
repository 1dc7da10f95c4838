#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "game/flow/StateAction.h"

namespace Orvane::LevelLoop {

// Reports the completion, advances the level index and the loop counter, and banks the run's coins.
class ActionNextLevel : public Core::LevelLoop::StateAction {
 public:
  Engine::Routine Action() override;
  // The loop counter after completing into `newIndex`, with `levelCount` configured levels.
  static int32_t NextLoopCount(int32_t loopCount, int32_t newIndex, int32_t levelCount, int32_t interstitialStartLevel);
  static void Describe(Engine::Schema<ActionNextLevel>&) {}
};

}  // namespace Orvane::LevelLoop
