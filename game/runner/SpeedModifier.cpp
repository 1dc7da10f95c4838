/*
 * Changes the follower's speed for a while: ramp to the clamped target, hold, then ramp back to
 * the run speed. Requests are packed into named parameters, which DOModify unpacks; both ramps go
 * through DOModifySpeed.
 */
#include "game/runner/SpeedModifier.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/Wait.h"
#include "game/runner/BaseMovementSystem.h"
#include "game/runner/SpeedRamp.h"

namespace Orvane::RunnerGenerator {

void SpeedModifier::Describe(Engine::Schema<SpeedModifier>& s) {
  s.Field("m_Recover", &SpeedModifier::m_Recover);
  s.Field("m_AccelerationSpeed", &SpeedModifier::m_AccelerationSpeed);
  s.Field("m_MaxSpeed", &SpeedModifier::m_MaxSpeed);
  s.Field("m_MinSpeed", &SpeedModifier::m_MinSpeed);
  s.Method("SpeedUp", &SpeedModifier::SpeedUp);
  s.Method("SpeedDown", &SpeedModifier::SpeedDown);
}

void SpeedModifier::StartModify(float speed, float duration, std::function<void()> callback) {
  // These keys must match the ones DOModify reads.
  StartModify(ModifierParams{{"Speed", speed}, {"Duration", duration}}, std::move(callback));
}

void SpeedModifier::SpeedUp() { StartModify(10.0f, 2.0f, {}); }
void SpeedModifier::SpeedDown() { StartModify(1.0f, 2.0f, {}); }

Engine::Routine SpeedModifier::DOModifySpeed(float targetSpeed) {
  return SpeedRamp::Speed(m_SplineController, targetSpeed, m_AccelerationSpeed);
}

Engine::Routine SpeedModifier::DOModify(ModifierParams parameters, std::function<void()> callback) {
  const float speed = GetFloat(parameters, "Speed");
  const float duration = GetFloat(parameters, "Duration");
  // std::clamp needs its upper bound to be no less than the lower, so a maximum set below the
  // minimum is lifted to it: limits 5 and 3 give 5.
  co_await DOModifySpeed(std::clamp(speed, m_MinSpeed, std::max(m_MinSpeed, m_MaxSpeed)));
  // Without recovery the new speed stays and the callback is not called.
  if (!m_Recover) co_return;
  co_await Engine::Wait::Seconds(duration);
  co_await DOModifySpeed(BaseMovementSystem::MoveSpeed());
  if (callback) callback();
}

}  // namespace Orvane::RunnerGenerator
