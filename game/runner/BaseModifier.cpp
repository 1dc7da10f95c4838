/*
 * Gives modifiers their runner references and reads their named parameters, with a fallback for
 * those not given.
 */
#include "game/runner/BaseModifier.h"

#include "engine/spline/SplineFollower.h"
#include "game/runner/Runner.h"

namespace Orvane::RunnerGenerator {

void BaseModifier::Setup() {
  Runner::ShareParts(*this, m_Runner, m_SplineController, m_MovementContainer, m_RotationContainer);
}

void BaseModifier::StartModify(ModifierParams parameters, std::function<void()> callback) {
  // Both arguments are moved into the routine, which outlives this call and so must own them.
  StartRoutine(DOModify(std::move(parameters), std::move(callback)));
}

float BaseModifier::GetFloat(const ModifierParams& parameters, const char* key, float fallback) {
  float value = fallback;
  if (Managers::TryGetParam(&parameters, key, value)) return value;
  // A whole number is accepted too: a "Speed" stored as the integer 5 is read as 5.0.
  int32_t whole;
  if (Managers::TryGetParam(&parameters, key, whole)) return static_cast<float>(whole);
  return fallback;
}

bool BaseModifier::GetBool(const ModifierParams& parameters, const char* key, bool fallback) {
  bool value = fallback;
  Managers::TryGetParam(&parameters, key, value);
  return value;
}

}  // namespace Orvane::RunnerGenerator
