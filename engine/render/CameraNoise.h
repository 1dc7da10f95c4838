#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/render/CameraPose.h"

namespace Orvane::Engine {

// Hand-held shake for the VirtualCamera on the same object: a smooth pseudo-random wobble of its
// pose, the same for the same seed and the same frame times. The amplitudes below are the shake
// at gain 1; m_AmplitudeGain scales it (0 = still) and m_FrequencyGain speeds it up.
class CameraNoise : public Component {
 public:
  float m_AmplitudeGain = 0.0f;
  float m_FrequencyGain = 1.0f;
  // Lens offset at gain 1, world units along the camera's own right, up and forward.
  Vector3 m_PositionAmplitude{0.08f, 0.08f, 0.04f};
  // Rotation at gain 1, degrees about the camera's own x (pitch), y (yaw) and z (roll).
  Vector3 m_RotationAmplitude{0.6f, 0.6f, 0.4f};
  // Wobbles per second at frequency gain 1.
  float m_Frequency = 8.0f;
  int32_t m_Seed = 1;

  static void Describe(Schema<CameraNoise>& s);
  void OnValidate(LoadIssues& issues) override;

  // Advances the noise clock and shakes `pose` in place (nothing at amplitude gain 0).
  void Apply(CameraPose& pose, float deltaTime);
  // Restarts the noise from its beginning.
  void Restart() { m_Time = 0.0; }

 private:
  double m_Time = 0.0;
};

}  // namespace Orvane::Engine
