/*
 * Runs timed speed changes as routines of this system: ramp to the target, then optionally wait
 * and ramp back to the run speed.
 */
#include "game/runner/SpeedSystem.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/Wait.h"
#include "engine/spline/SplineFollower.h"
#include "game/runner/BaseMovementSystem.h"
#include "game/runner/SpeedRamp.h"

namespace Orvane::RunnerGenerator {

void SpeedSystem::Describe(Engine::Schema<SpeedSystem>& s) {
  s.Field("m_AccelerationSpeed", &SpeedSystem::m_AccelerationSpeed);
  s.Field("m_MaxSpeed", &SpeedSystem::m_MaxSpeed);
  s.Field("m_MinSpeed", &SpeedSystem::m_MinSpeed);
}

void SpeedSystem::ChangeSpeed(float speed, float duration, bool recover, std::function<void()> callback) {
  StartRoutine(DChangeSpeed(speed, duration, recover, std::move(callback)));
}

Engine::Routine SpeedSystem::DChangeSpeed(float speed, float duration, bool recover, std::function<void()> callback) {
  // With the default limits a request for 25 becomes 20. The inner max keeps the bounds in order,
  // as std::clamp requires.
  co_await DOModifySpeed(std::clamp(speed, m_MinSpeed, std::max(m_MinSpeed, m_MaxSpeed)));
  if (!recover) co_return;
  // The hold starts once the ramp has ended: at an acceleration of 1, a duration of 2 takes about
  // 1.1 + 2 + 1.1 = 4.2 seconds before the callback.
  co_await Engine::Wait::Seconds(duration);
  co_await DOModifySpeed(BaseMovementSystem::MoveSpeed());
  if (callback) callback();
}

Engine::Routine SpeedSystem::DOModifySpeed(float targetSpeed) {
  return SpeedRamp::Speed(m_SplineController, targetSpeed, m_AccelerationSpeed);
}

}  // namespace Orvane::RunnerGenerator
