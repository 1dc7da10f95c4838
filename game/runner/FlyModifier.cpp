#include "game/runner/FlyModifier.h"

#include "engine/core/Wait.h"
#include "game/runner/SpeedRamp.h"

namespace Orvane::RunnerGenerator {

void FlyModifier::Describe(Engine::Schema<FlyModifier>& s) { s.Field("m_JumpSpeed", &FlyModifier::m_JumpSpeed); }

void FlyModifier::StartModify(float flyHeight, float duration, bool recover, std::function<void()> callback) {
  StartModify(ModifierParams{{"Height", flyHeight}, {"Duration", duration}, {"Recover", recover}}, std::move(callback));
}

void FlyModifier::ApplyHeight(float currentHeight, float targetHeight, float time) {
  SpeedRamp::ApplyHeight(m_MovementContainer.Get(), currentHeight, targetHeight, time);
}

Engine::Routine FlyModifier::DOFly(float height) { return SpeedRamp::Height(m_MovementContainer, height, m_JumpSpeed); }

Engine::Routine FlyModifier::DOModify(ModifierParams parameters, std::function<void()> callback) {
  Runner* runner = m_Runner.Get();
  if (!runner) co_return;
  const float height = GetFloat(parameters, "Height");
  const float duration = GetFloat(parameters, "Duration");
  const bool recover = GetBool(parameters, "Recover");
  if (height > 0.0f) {
    m_LastState = runner->m_AnimState;
    runner->m_AnimState = Runner::AnimationState::Jumping;
    co_await DOFly(height);
    runner->m_AnimState = Runner::AnimationState::Flying;
  } else {
    runner->m_AnimState = Runner::AnimationState::Landing;
    co_await DOFly(height);
    runner->m_AnimState = m_LastState;
  }
  if (!recover) {
    if (callback) callback();
    co_return;
  }
  co_await Engine::Wait::Seconds(duration);
  runner->m_AnimState = Runner::AnimationState::Landing;
  co_await DOFly(0.0f);
  runner->m_AnimState = m_LastState;
  if (callback) callback();
}

}  // namespace Orvane::RunnerGenerator
