/*
 * Turns a jump request into named parameters and runs the shared jump routine from them, calling
 * back once it has finished.
 */
#include "game/runner/JumpModifier.h"

#include "engine/assets/Schema.h"
#include "engine/core/Wait.h"
#include "game/runner/Runner.h"
#include "game/runner/SpeedRamp.h"

namespace Orvane::RunnerGenerator {

void JumpModifier::Describe(Engine::Schema<JumpModifier>& s) { s.Field("m_JumpSpeed", &JumpModifier::m_JumpSpeed); }

void JumpModifier::StartModify(float jumpHeight, float duration, std::function<void()> callback) {
  // DOModify reads these same two keys, so a renamed key must change in both places.
  StartModify(ModifierParams{{"Height", jumpHeight}, {"Duration", duration}}, std::move(callback));
}

void JumpModifier::StartModify(ModifierParams parameters, std::function<void()> callback) {
  // The qualified name is required: a plain StartModify would pick this same overload and recurse
  // without end.
  BaseModifier::StartModify(std::move(parameters), std::move(callback));
}

void JumpModifier::ApplyHeight(float currentHeight, float targetHeight, float time) {
  SpeedRamp::ApplyHeight(m_MovementContainer.Get(), currentHeight, targetHeight, time);
}

Engine::Routine JumpModifier::DOJump(float height, float duration) {
  return SpeedRamp::Jump(m_Runner, m_MovementContainer, height, duration, m_JumpSpeed);
}

Engine::Routine JumpModifier::DOModify(ModifierParams parameters, std::function<void()> callback) {
  // Awaiting DOJump holds the callback back until the jump routine has completed.
  co_await DOJump(GetFloat(parameters, "Height"), GetFloat(parameters, "Duration"));
  if (callback) callback();
}

}  // namespace Orvane::RunnerGenerator
