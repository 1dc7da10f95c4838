/*
 * Starts each jump as its own routine on the shared jump sequence; the version without arguments
 * uses the configured height and hold time.
 */
#include "game/runner/JumpSystem.h"

#include "engine/assets/Schema.h"
#include "engine/core/Wait.h"
#include "game/runner/Runner.h"
#include "game/runner/SpeedRamp.h"

namespace Orvane::RunnerGenerator {

void JumpSystem::Describe(Engine::Schema<JumpSystem>& s) {
  s.Field("m_JumpSpeed", &JumpSystem::m_JumpSpeed);
  s.Field("m_JumpHeight", &JumpSystem::m_JumpHeight);
  s.Field("m_JumpDuration", &JumpSystem::m_JumpDuration);
}

void JumpSystem::Jump() { Jump(m_JumpHeight, m_JumpDuration, {}); }

void JumpSystem::Jump(float height, float duration, std::function<void()> callback) {
  // The callback is moved into the routine, which owns it while the jump runs.
  StartRoutine(DOJump(height, duration, std::move(callback)));
}

void JumpSystem::ApplyHeight(float currentHeight, float targetHeight, float time) {
  SpeedRamp::ApplyHeight(m_MovementContainer.Get(), currentHeight, targetHeight, time);
}

Engine::Routine JumpSystem::DOJump(float height, float duration, std::function<void()> callback) {
  co_await SpeedRamp::Jump(m_Runner, m_MovementContainer, height, duration, m_JumpSpeed);
  // Reached only after the awaited jump ends; an empty callback is allowed and skipped.
  if (callback) callback();
}

}  // namespace Orvane::RunnerGenerator
