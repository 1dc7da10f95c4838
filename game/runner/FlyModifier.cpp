/*
 * Packs flight arguments into named parameters and later unpacks them to run the shared flight
 * routine on the runner and its container.
 */
#include "game/runner/FlyModifier.h"

#include "engine/assets/Schema.h"
#include "engine/core/Wait.h"
#include "game/runner/SpeedRamp.h"

namespace Orvane::RunnerGenerator {

void FlyModifier::Describe(Engine::Schema<FlyModifier>& s) { s.Field("m_JumpSpeed", &FlyModifier::m_JumpSpeed); }

void FlyModifier::StartModify(float flyHeight, float duration, bool recover, std::function<void()> callback) {
  // These key strings must match the ones DOModify reads.
  StartModify(ModifierParams{{"Height", flyHeight}, {"Duration", duration}, {"Recover", recover}}, std::move(callback));
}

void FlyModifier::ApplyHeight(float currentHeight, float targetHeight, float time) {
  SpeedRamp::ApplyHeight(m_MovementContainer.Get(), currentHeight, targetHeight, time);
}

Engine::Routine FlyModifier::DOFly(float height) { return SpeedRamp::Height(m_MovementContainer, height, m_JumpSpeed); }

// Both arguments are taken by value, so the coroutine keeps its own copies after the caller
// returns.
Engine::Routine FlyModifier::DOModify(ModifierParams parameters, std::function<void()> callback) {
  // The routine gets a pointer to m_LastState, so this component must outlive the flight.
  co_await SpeedRamp::Flight(m_Runner, m_MovementContainer, GetFloat(parameters, "Height"),
                             GetFloat(parameters, "Duration"), GetBool(parameters, "Recover"), m_JumpSpeed,
                             &m_LastState);
  if (callback) callback();
}

}  // namespace Orvane::RunnerGenerator
