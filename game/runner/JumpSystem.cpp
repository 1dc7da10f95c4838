#include "game/runner/JumpSystem.h"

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
  StartRoutine(DOJump(height, duration, std::move(callback)));
}

void JumpSystem::ApplyHeight(float currentHeight, float targetHeight, float time) {
  SpeedRamp::ApplyHeight(m_MovementContainer.Get(), currentHeight, targetHeight, time);
}

Engine::Routine JumpSystem::DOJump(float height, float duration, std::function<void()> callback) {
  Runner* runner = m_Runner.Get();
  if (!runner) co_return;
  const Runner::AnimationState saved = runner->m_AnimState;
  runner->m_AnimState = Runner::AnimationState::Jumping;
  co_await SpeedRamp::Height(m_MovementContainer, height, m_JumpSpeed);
  runner->m_AnimState = Runner::AnimationState::Flying;
  co_await Engine::Wait::Seconds(duration);
  runner->m_AnimState = Runner::AnimationState::Landing;
  co_await SpeedRamp::Height(m_MovementContainer, 0.0f, m_JumpSpeed);
  runner->m_AnimState = saved;
  if (callback) callback();
}

}  // namespace Orvane::RunnerGenerator
