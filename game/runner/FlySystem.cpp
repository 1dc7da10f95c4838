#include "game/runner/FlySystem.h"

#include "engine/core/Wait.h"
#include "game/runner/Runner.h"
#include "game/runner/SpeedRamp.h"

namespace Orvane::RunnerGenerator {

void FlySystem::Describe(Engine::Schema<FlySystem>& s) {
  s.Field("m_JumpHeight", &FlySystem::m_JumpHeight);
  s.Field("m_JumpDuration", &FlySystem::m_JumpDuration);
  s.Field("m_JumpSpeed", &FlySystem::m_JumpSpeed);
  s.Method("Fly", static_cast<void (FlySystem::*)()>(&FlySystem::Fly));
  s.Method("Land", &FlySystem::Land);
}

void FlySystem::Fly() { Fly(m_JumpHeight, m_JumpDuration, false, {}); }
void FlySystem::Land() { Fly(0.0f, 0.0f, false, {}); }

void FlySystem::Fly(float height, float duration, bool recover, std::function<void()> callback) {
  StartRoutine(DOFly(height, duration, recover, std::move(callback)));
}

void FlySystem::ApplyHeight(float currentHeight, float targetHeight, float time) {
  SpeedRamp::ApplyHeight(m_MovementContainer.Get(), currentHeight, targetHeight, time);
}

Engine::Routine FlySystem::DOJumpAndLand(float height) {
  return SpeedRamp::Height(m_MovementContainer, height, m_JumpSpeed);
}

Engine::Routine FlySystem::DOFly(float height, float duration, bool recover, std::function<void()> callback) {
  Runner* runner = m_Runner.Get();
  if (!runner) co_return;
  const Runner::AnimationState saved = runner->m_AnimState;
  if (height > 0.0f) {
    runner->m_AnimState = Runner::AnimationState::Jumping;
    co_await DOJumpAndLand(height);
    runner->m_AnimState = Runner::AnimationState::Flying;
  } else {
    runner->m_AnimState = Runner::AnimationState::Landing;
    co_await DOJumpAndLand(height);
    runner->m_AnimState = saved;
  }
  if (!recover) {
    if (callback) callback();
    co_return;
  }
  co_await Engine::Wait::Seconds(duration);
  runner->m_AnimState = Runner::AnimationState::Landing;
  co_await DOJumpAndLand(0.0f);
  runner->m_AnimState = saved;
  if (callback) callback();
}

}  // namespace Orvane::RunnerGenerator
