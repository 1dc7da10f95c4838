#pragma once

#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orvane::Engine {

// The sun: a directional light shining along its object's +z. The first enabled one lights the
// scene; without one, a default light shines down and forward.
class Light : public Component {
 public:
  Color m_Color = Color::White();
  float m_Intensity = 1.0f;

  static void Describe(Schema<Light>& s);
  void OnEnable() override;
  void OnDisable() override;

  // Unit vector the light travels along.
  Vector3 Direction() const;
  // The light that lights the current runtime's scenes, or null.
  static Light* Sun();
};

}  // namespace Orvane::Engine
