#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"

namespace Orvane::Engine {

class RenderTexture;

// What a camera clears its target with before it draws.
enum class CameraClear : int32_t {
  // The gradient sky of the render settings.
  Sky = 0,
  // m_BackgroundColor.
  SolidColor = 1,
  // Keeps the colours and clears depth only: a camera drawn over another.
  DepthOnly = 2,
  Nothing = 3,
};

// A view into the scene. The camera looks along its object's +z with +y up. Cameras draw in
// increasing m_Depth, each the layers of its m_CullingMask, into the window or m_TargetTexture.
//
// Screen coordinates are pixels of the whole target (the window, whose size Screen holds, or the
// texture), origin at its bottom-left corner, +y up, as for touches;
// a screen point's z is the distance in front of the camera in world units.
class Camera : public Component {
 public:
  // Vertical, in degrees.
  float m_FieldOfView = 60.0f;
  float m_Near = 0.3f;
  float m_Far = 1000.0f;
  bool m_Orthographic = false;
  // Half the view's height in world units, for orthographic cameras.
  float m_OrthographicSize = 5.0f;
  CameraClear m_Clear = CameraClear::Sky;
  Color m_BackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float m_Depth = 0.0f;
  // Layers drawn, one bit per layer (1 << layer); -1 for all of them.
  int32_t m_CullingMask = -1;
  // Part of the target drawn into, as fractions: x, y (bottom-left), width, height.
  Vector4 m_Viewport{0.0f, 0.0f, 1.0f, 1.0f};
  // Draw into this image instead of the window; null for the window. Such a camera draws, before
  // the window's cameras, only in frames where a renderer that a window camera sees shows its
  // image (a material input holding it), unless m_RenderWhenUnseen.
  RenderTexture* m_TargetTexture = nullptr;
  // Draws into its texture every frame, shown or not (a picture read back by code).
  bool m_RenderWhenUnseen = false;

  static void Describe(Schema<Camera>& s);

  // Gives this camera an image of its own, a copy of its target texture (256 x 256 with depth
  // when it has none), and draws into it from now on. Materials show it through
  // Material::SetTexture; the camera and those materials keep it alive.
  std::shared_ptr<RenderTexture> InstantiateTargetTexture();
  bool SeesLayer(int layer) const { return (static_cast<uint32_t>(m_CullingMask) >> (layer & 31)) & 1u; }
  void OnValidate(LoadIssues& issues) override;
  void OnEnable() override;
  void OnDisable() override;

  // The first enabled camera, in the order they were enabled, whose object is tagged
  // "MainCamera"; null when there is none.
  static Camera* Main();
  // Every enabled camera on an active object of the current runtime, in the order they were
  // enabled (RenderRegistry).
  static const std::vector<Camera*>& AllEnabled();

  // Raised just before and just after a camera of the current runtime draws (windowed and
  // off-screen runs only); settings changed in the first and restored in the second apply to
  // that camera alone.
  static Signal<Camera&>& PreRender();
  static Signal<Camera&>& PostRender();

  // Pixel size of the part of the target this camera draws into.
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  // World to view space with GL's conventions (looking down -z), ignoring the object's scale.
  Matrix4 ViewMatrix() const;
  // View to clip space for this camera's aspect.
  Matrix4 ProjectionMatrix() const;
  Matrix4 ProjectionMatrix(float aspect) const;

  // Pixel position on the target and distance in front of the camera.
  Vector3 WorldToScreen(const Vector3& world) const;
  // The world point `screen.z` units in front of the camera under pixel (screen.x, screen.y).
  Vector3 ScreenToWorld(const Vector3& screen) const;
  // Viewport coordinates: 0..1 across the viewport, z as for WorldToScreen.
  Vector3 WorldToViewport(const Vector3& world) const;
  Vector3 ViewportToWorld(const Vector3& viewport) const;
  // World-space ray under a pixel: origin on the near plane, unit direction.
  void ScreenPointToRay(const Vector2& screen, Vector3& origin, Vector3& direction) const;

 private:
  std::shared_ptr<RenderTexture> m_OwnTarget;
};

}  // namespace Orvane::Engine
