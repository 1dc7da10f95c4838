#pragma once

#include <cstdint>

#include "engine/assets/DataAsset.h"
#include "engine/assets/SchemaFwd.h"
#include "engine/core/Math.h"

namespace Orvane::Engine {
class CameraNoise;
}

namespace Orvane::Feedbacks {

// How a camera shakes at amplitude gain 1: its wobble of position and rotation and how fast it
// goes. A data asset (Programming/Assets/Feedbacks/<Name>.json), given to the noise a camera
// shaker adds to a camera that has none:
//   {"type": "NoiseProfile", "m_PositionAmplitude": [0.1, 0.1, 0.05], "m_Frequency": 9}
class NoiseProfile : public Engine::DataAsset {
 public:
  // World units along the camera's right, up and forward.
  Engine::Vector3 m_PositionAmplitude{0.08f, 0.08f, 0.04f};
  // Degrees about the camera's x, y and z.
  Engine::Vector3 m_RotationAmplitude{0.6f, 0.6f, 0.4f};
  // Wobbles per second.
  float m_Frequency = 8.0f;

  static void Describe(Engine::Schema<NoiseProfile>& s);
  void ApplyTo(Engine::CameraNoise& noise) const;
};

}  // namespace Orvane::Feedbacks
