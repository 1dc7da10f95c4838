#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"

namespace Orvane {

// Turns every frame to look along the line from the main camera to itself, upright: it shows the
// camera its front from wherever the camera stands.
class LookCamera : public Engine::Component {
 public:
  static void Describe(Engine::Schema<LookCamera>&) {}
  void OnFrame() override;
};

}  // namespace Orvane
