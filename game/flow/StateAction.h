#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/core/Routine.h"

namespace Orvane::Core::LevelLoop {

// The work of one level-loop state: a timed routine, and a way back to its start values.
class StateAction : public Engine::DataAsset {
 public:
  virtual Engine::Routine Action() = 0;
  // Puts the action's run-time data back to its start; nothing by default.
  virtual void Reset() {}
};

}  // namespace Orvane::Core::LevelLoop
