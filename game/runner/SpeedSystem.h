#pragma once

#include <functional>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Routine.h"
#include "game/runner/BaseRunnerSystem.h"

namespace Orvane::RunnerGenerator {

// Ramps the follower's speed to a requested value and, when asked, back to the run speed after
// a while. Each request runs its own routine; nothing stops earlier ones.
class SpeedSystem : public BaseRunnerSystem {
 public:
  float m_AccelerationSpeed = 1.0f;  // ramp progress per second
  float m_MaxSpeed = 20.0f;
  float m_MinSpeed = 1.0f;

  virtual void ChangeSpeed(float speed, float duration, bool recover, std::function<void()> callback);
  virtual Engine::Routine DChangeSpeed(float speed, float duration, bool recover, std::function<void()> callback);
  // One ramp from the current speed; lasts about 1.1 / m_AccelerationSpeed seconds.
  virtual Engine::Routine DOModifySpeed(float targetSpeed);

  static void Describe(Engine::Schema<SpeedSystem>& s);
};

}  // namespace Orvane::RunnerGenerator
