#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"

namespace Orvane {

// Faces the way the floating texts' camera faces, after every frame's updates: a flat sign reads
// square-on from anywhere on the screen.
class Billboard : public Engine::Component {
 public:
  static void Describe(Engine::Schema<Billboard>&) {}
  void OnAfterFrame() override;
};

}  // namespace Orvane
