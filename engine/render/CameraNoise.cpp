#include "engine/render/CameraNoise.h"

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"

namespace Orvane::Engine {

namespace {
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

// Value at an integer lattice point of one channel, in [-1, 1].
float Lattice(int32_t seed, int channel, int64_t i) {
  const uint32_t h = Hash(static_cast<uint32_t>(i) ^ Hash(static_cast<uint32_t>(seed) * 31u + channel * 0x9E3779B9u));
  return static_cast<float>(h >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

// 1D value noise with a quintic fade: continuous in value, slope and curvature, so the shake has
// no visible kinks at lattice points.
float ValueNoise(int32_t seed, int channel, double time) {
  const double floorTime = std::floor(time);
  const int64_t i = static_cast<int64_t>(floorTime);
  const float f = static_cast<float>(time - floorTime);
  const float fade = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
  return Math::LerpUnclamped(Lattice(seed, channel, i), Lattice(seed, channel, i + 1), fade);
}

// Two octaves at an irrational ratio so the pattern does not visibly repeat.
float Sample(int32_t seed, int channel, double time) {
  return (ValueNoise(seed, channel, time) + 0.5f * ValueNoise(seed, channel + 16, time * 2.131 + 17.3)) / 1.5f;
}
}  // namespace

void CameraNoise::Describe(Schema<CameraNoise>& s) {
  s.Field("m_AmplitudeGain", &CameraNoise::m_AmplitudeGain);
  s.Field("m_FrequencyGain", &CameraNoise::m_FrequencyGain).Min(0);
  s.Field("m_PositionAmplitude", &CameraNoise::m_PositionAmplitude);
  s.Field("m_RotationAmplitude", &CameraNoise::m_RotationAmplitude);
  s.Field("m_Frequency", &CameraNoise::m_Frequency).Min(0);
  s.Field("m_Seed", &CameraNoise::m_Seed);
}

void CameraNoise::OnValidate(LoadIssues& issues) {
  if (m_FrequencyGain < 0.0f) m_FrequencyGain = 1.0f;
  if (m_Frequency < 0.0f) m_Frequency = 8.0f;
}

void CameraNoise::Apply(CameraPose& pose, float deltaTime) {
  m_Time += static_cast<double>(deltaTime) * m_Frequency * std::max(0.0f, m_FrequencyGain);
  if (m_AmplitudeGain == 0.0f) return;
  Vector3 offset, degrees;
  for (int axis = 0; axis < 3; ++axis) {
    offset[axis] = Sample(m_Seed, axis, m_Time) * m_PositionAmplitude[axis] * m_AmplitudeGain;
    degrees[axis] = Sample(m_Seed, axis + 3, m_Time) * m_RotationAmplitude[axis] * m_AmplitudeGain;
  }
  pose.position += pose.rotation * offset;
  pose.rotation = glm::normalize(pose.rotation * Math::Euler(degrees));
}

}  // namespace Orvane::Engine
