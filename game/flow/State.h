#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/assets/SchemaFwd.h"
#include "engine/core/Routine.h"
#include "game/flow/StateAction.h"

namespace Orvane::Core::LevelLoop {

// One state of the level loop; its asset name is the state's name ("LevelSetup"), which also
// names its start and end events ("LevelSetupStart", "LevelSetupEnd").
class State : public Engine::DataAsset {
 public:
  // The longest delay before or after a state, in seconds.
  static constexpr float MAX_DELAY = 3600.0f;

  StateAction* m_Action = nullptr;
  State* m_NextState = nullptr;
  float m_StartDelay = 0.0f;
  float m_EndDelay = 0.0f;

  // Runs the action nested; without an action, an error line and one frame.
  Engine::Routine DoAction();
  void Reset();
  static bool MustBeNotNull(const Engine::DataAsset* asset) { return asset != nullptr; }

  static void Describe(Engine::Schema<State>& s);
};

}  // namespace Orvane::Core::LevelLoop
