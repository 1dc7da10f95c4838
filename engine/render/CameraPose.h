#pragma once

#include "engine/core/Math.h"

namespace Orvane::Engine {

// What a virtual camera produces each frame and a camera brain blends: where the lens is, where
// it looks and how wide it sees.
struct CameraPose {
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Vertical, in degrees.
  float fieldOfView = 60.0f;

  // Position and field of view interpolate linearly, rotation along the shortest arc.
  static CameraPose Lerp(const CameraPose& from, const CameraPose& to, float t) {
    return {Math::Lerp(from.position, to.position, t), Math::Slerp(from.rotation, to.rotation, t),
            Math::Lerp(from.fieldOfView, to.fieldOfView, t)};
  }
};

}  // namespace Orvane::Engine
