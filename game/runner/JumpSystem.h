#pragma once

#include <functional>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Routine.h"
#include "game/runner/BaseRunnerSystem.h"

namespace Orvane::RunnerGenerator {

// Lifts the movement container to a height, holds it and lands it, with the runner's animation
// state following (Jumping, Flying, Landing). Several jumps may run at once.
class JumpSystem : public BaseRunnerSystem {
 public:
  float m_JumpSpeed = 2.0f;     // height ramp progress per second
  float m_JumpHeight = 2.0f;    // default height, container local units
  float m_JumpDuration = 0.5f;  // default time held at the top

  // The default jump (obstacle knock-backs).
  virtual void Jump();
  virtual void Jump(float height, float duration, std::function<void()> callback);
  virtual Engine::Routine DOJump(float height, float duration, std::function<void()> callback);
  virtual void ApplyHeight(float currentHeight, float targetHeight, float time);

  static void Describe(Engine::Schema<JumpSystem>& s);
};

}  // namespace Orvane::RunnerGenerator
