#pragma once

#include "engine/assets/SchemaFwd.h"
#include "game/flow/StateAction.h"

namespace Orvane::LevelLoop {

// Waits for the tap that starts play: before the first level after start-up, or before every
// level with m_IsActiveEveryLoop.
class ActionWaitTapToPlay : public Core::LevelLoop::StateAction {
 public:
  bool m_IsActiveEveryLoop = false;
  bool m_IsTapToPlayPassed = false;
  Engine::Routine Action() override;
  // Forgets a passed tap and points "LevelSetup" at "WaitTapToPlay" again.
  void Reset() override;
  static void Describe(Engine::Schema<ActionWaitTapToPlay>& s);
};

}  // namespace Orvane::LevelLoop
