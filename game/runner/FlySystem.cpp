/*
 * Starts flights as routines that raise or lower the movement container. The short calls fill in
 * defaults and go through the four-argument Fly, which starts DOFly; that awaits the shared flight
 * and then reports back.
 */
#include "game/runner/FlySystem.h"

#include "engine/assets/Schema.h"
#include "engine/core/Wait.h"
#include "game/runner/Runner.h"
#include "game/runner/SpeedRamp.h"

namespace Orvane::RunnerGenerator {

void FlySystem::Describe(Engine::Schema<FlySystem>& s) {
  s.Field("m_JumpHeight", &FlySystem::m_JumpHeight);
  s.Field("m_JumpDuration", &FlySystem::m_JumpDuration);
  s.Field("m_JumpSpeed", &FlySystem::m_JumpSpeed);
  // Fly is overloaded, so the cast picks the version without arguments.
  s.Method("Fly", static_cast<void (FlySystem::*)()>(&FlySystem::Fly));
  s.Method("Land", &FlySystem::Land);
}

void FlySystem::Fly() { Fly(m_JumpHeight, m_JumpDuration, false, {}); }
// Landing is a flight to height 0 with no hold time.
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
  // No place to save the animation state is passed, unlike in FlyModifier.
  co_await SpeedRamp::Flight(m_Runner, m_MovementContainer, height, duration, recover, m_JumpSpeed, nullptr);
  if (callback) callback();
}

}  // namespace Orvane::RunnerGenerator
