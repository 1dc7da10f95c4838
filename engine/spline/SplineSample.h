#pragma once

#include "engine/core/Math.h"

namespace Orvane::Engine {

// One point of a spline with its frame, in world space. Forward, up and right are unit vectors
// and orthogonal; right = up x forward, so +x is to the right when looking along +z.
struct SplineSample {
  Vector3 position{0.0f};
  Vector3 forward{0.0f, 0.0f, 1.0f};
  Vector3 up{0.0f, 1.0f, 0.0f};
  // Where the sample lies along the spline, 0 at the start and 1 at the end, by arc length.
  double percent = 0.0;

  Vector3 Right() const { return glm::cross(up, forward); }
  // Rotation that takes +z to forward and +y to up (the pose of an object running along).
  Quaternion Rotation() const;
};

}  // namespace Orvane::Engine
