#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orvane {

// Spins at a constant rate about its own axes.
class Rotate : public Engine::Component {
 public:
  float speed = 1.0f;
  // Degrees per second per unit of speed, about x, y and z.
  Engine::Vector3 eulerAngles{0.0f, 90.0f, 0.0f};

  static void Describe(Engine::Schema<Rotate>& s);
  void OnFrame() override;
};

}  // namespace Orvane
