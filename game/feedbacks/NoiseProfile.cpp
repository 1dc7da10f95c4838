/*
 * Exposes a camera-shake profile to the schema and copies its values into a camera's noise.
 */
#include "game/feedbacks/NoiseProfile.h"

#include "engine/assets/Schema.h"
#include "engine/render/CameraNoise.h"

namespace Orvane::Feedbacks {

void NoiseProfile::Describe(Engine::Schema<NoiseProfile>& s) {
  s.Field("m_PositionAmplitude", &NoiseProfile::m_PositionAmplitude);
  s.Field("m_RotationAmplitude", &NoiseProfile::m_RotationAmplitude);
  s.Field("m_Frequency", &NoiseProfile::m_Frequency).Range(0, 100);
}

// Copies the values as they are now; a later edit of the profile needs another call to reach the
// noise.
void NoiseProfile::ApplyTo(Engine::CameraNoise& noise) const {
  noise.m_PositionAmplitude = m_PositionAmplitude;
  noise.m_RotationAmplitude = m_RotationAmplitude;
  noise.m_Frequency = m_Frequency;
}

}  // namespace Orvane::Feedbacks
