#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"

namespace Orvane::Engine {

// Clips everything below its object to the object's rectangle (its on-screen box, through the
// renderer's scissor): nothing outside is drawn or catches a pointer. Masks inside masks clip
// to the overlap. Screen canvases only; the object's own graphic is not clipped by it.
class Mask : public Component {
 public:
  static void Describe(Schema<Mask>&) {}
  // Gives the object a RectTransform if it has none.
  void OnCreate() override;
};

}  // namespace Orvane::Engine
