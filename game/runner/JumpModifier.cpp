#include "game/runner/JumpModifier.h"

#include "engine/core/Wait.h"
#include "game/runner/Runner.h"
#include "game/runner/SpeedRamp.h"

namespace Orvane::RunnerGenerator {

void JumpModifier::Describe(Engine::Schema<JumpModifier>& s) { s.Field("m_JumpSpeed", &JumpModifier::m_JumpSpeed); }

void JumpModifier::StartModify(float jumpHeight, float duration, std::function<void()> callback) {
  StartModify(ModifierParams{{"Height", jumpHeight}, {"Duration", duration}}, std::move(callback));
}

void JumpModifier::StartModify(ModifierParams parameters, std::function<void()> callback) {
  BaseModifier::StartModify(std::move(parameters), std::move(callback));
}

void JumpModifier::ApplyHeight(float currentHeight, float targetHeight, float time) {
  SpeedRamp::ApplyHeight(m_MovementContainer.Get(), currentHeight, targetHeight, time);
}

Engine::Routine JumpModifier::DOJump(float height, float duration) {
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
}

Engine::Routine JumpModifier::DOModify(ModifierParams parameters, std::function<void()> callback) {
  co_await DOJump(GetFloat(parameters, "Height"), GetFloat(parameters, "Duration"));
  if (callback) callback();
}

}  // namespace Orvane::RunnerGenerator
