/*
 * Turns a camera and an aspect ratio into the matrices, world axes and normalised frustum planes
 * used for culling, depth sorting and drawing.
 */
#include "engine/render/detail/CameraView.h"

#include "engine/render/Camera.h"

namespace Orvane::Engine::detail {

void CameraView::Build(Camera& target, float aspect) {
  camera = &target;
  view = target.ViewMatrix();
  projection = target.ProjectionMatrix(aspect);
  viewProjection = projection * view;
  const Transform& t = target.GetTransform();
  position = t.Position();
  const Quaternion rotation = t.Rotation();
  right = rotation * Vector3(1, 0, 0);
  up = rotation * Vector3(0, 1, 0);
  forward = rotation * Vector3(0, 0, 1);
  // Planes from the rows of the clip transform (Gribb and Hartmann).
  const Matrix4& m = viewProjection;
  const auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  planes[0] = row(3) + row(0);
  planes[1] = row(3) - row(0);
  planes[2] = row(3) + row(1);
  planes[3] = row(3) - row(1);
  planes[4] = row(3) + row(2);
  planes[5] = row(3) - row(2);
  // Sees() compares plane distances with a radius in world units, so each normal needs unit
  // length; the floor avoids dividing by zero.
  for (Vector4& p : planes) p /= std::max(1e-12f, glm::length(Vector3(p)));
}

}  // namespace Orvane::Engine::detail
