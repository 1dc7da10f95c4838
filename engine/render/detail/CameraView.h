#pragma once

#include "engine/core/Math.h"

namespace Orvane::Engine {
class Camera;
}

namespace Orvane::Engine::detail {

// One camera's view for the frame being drawn: its matrices, its axes and its frustum.
struct CameraView {
  Camera* camera = nullptr;
  Matrix4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
  Vector3 position{0.0f}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
  // Inward-facing planes (xyz normal, w offset): left, right, bottom, top, near, far.
  Vector4 planes[6];

  void Build(Camera& camera, float aspect);
  // Whether a sphere reaches into the frustum.
  bool Sees(const Vector3& center, float radius) const {
    for (const Vector4& p : planes)
      if (glm::dot(Vector3(p), center) + p.w < -radius) return false;
    return true;
  }
  // Distance in front of the lens, along its axis.
  float Depth(const Vector3& point) const { return glm::dot(point - position, forward); }
};

}  // namespace Orvane::Engine::detail
