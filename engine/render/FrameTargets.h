#pragma once

#include <vector>

#include "engine/assets/Schema.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {

class MeshRenderer;

// Places its object, a virtual camera with neither follow nor look-at target, so that the
// renderers of m_Targets fit m_ScreenArea of the main camera's picture (the part a screen's
// panels leave free), seen from m_Pitch degrees above and m_Yaw degrees round from
// m_Heading's forward (the world's +z without one): a closing shot of a runner and what it
// reached, wherever each stands. Runs every frame before the camera brain while its virtual
// camera has the highest priority, so the virtual camera's damping eases it between shots; with
// nothing drawing (headless) it does nothing.
class FrameTargets : public Component {
 public:
  std::vector<Ref<SceneObject>> m_Targets;
  Ref<SceneObject> m_Heading;
  float m_Pitch = 30.0f;
  float m_Yaw = 0.0f;
  // x, y, width, height as fractions of the picture, from the bottom-left.
  Vector4 m_ScreenArea{0.1f, 0.1f, 0.8f, 0.8f};
  // The lens stays at least this far behind the nearest point of the targets, along its axis.
  float m_MinDistance = 4.0f;
  // Keep placing with nothing drawing (tests); not saved.
  bool m_PlaceWithoutRenderer = false;

  static void Describe(Schema<FrameTargets>& s);
  // Makes room for the targets' renderers and corners, so the first placement in play allocates
  // nothing either.
  void OnCreate() override;
  void OnFrame() override;
  // Computes the pose now and writes it to the object: false (and nothing written) when no
  // target shows a renderer.
  bool Place();

 private:
  // Kept between frames, so a steady frame allocates nothing.
  std::vector<MeshRenderer*> m_Parts;
  std::vector<Vector3> m_Corners;
};

}  // namespace Orvane::Engine
