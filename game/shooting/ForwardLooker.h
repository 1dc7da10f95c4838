#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"

namespace Orvane::Game {

// Holds its object's world rotation at the Euler angles (0, 0, 1) every frame, whatever its
// parents do (labels and bars that must not turn with the track).
class ForwardLooker : public Engine::Component {
 public:
  void OnFrame() override;
  static void Describe(Engine::Schema<ForwardLooker>&) {}
};

}  // namespace Orvane::Game
