#pragma once

#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Math.h"

namespace Orvane::Engine {

struct GradientColorKey {
  Color color = Color::White();  // alpha ignored; alpha has its own keys
  float time = 0.0f;
  static void Describe(Schema<GradientColorKey>& s);
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
  static void Describe(Schema<GradientAlphaKey>& s);
};

// A colour ramp over 0..1 with separate colour and alpha keys. Blend mode interpolates between
// the keys around a time; Fixed mode takes the first key at or after it.
class Gradient {
 public:
  enum class Mode : int32_t { Blend = 0, Fixed = 1 };

  Color Evaluate(float time) const;
  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);

  std::vector<GradientColorKey> m_ColorKeys;
  std::vector<GradientAlphaKey> m_AlphaKeys;
  Mode m_Mode = Mode::Blend;

  static void Describe(Schema<Gradient>& s);
};

}  // namespace Orvane::Engine
