#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {

class Camera;
class RectTransform;

// Where a canvas draws.
enum class CanvasRenderMode : int32_t {
  // Over the whole window, after every camera.
  ScreenSpaceOverlay = 0,
  // Over m_Camera's viewport at the end of its pass (an interface camera drawn after the scene
  // camera); over the window, as an overlay, while that camera is missing or off.
  ScreenSpaceCamera = 1,
  // A flat panel placed in the world with its object's transform (a health bar over a head),
  // hidden behind nearer scene objects; optionally turned to face the camera.
  WorldSpace = 2,
};

// The root of an interface: every object below it with a RectTransform is laid out in its
// rectangle and drawn by it, depth first in hierarchy order (later siblings over earlier
// ones). A screen canvas covers its target: its rectangle is the target's size in pixels
// divided by the scale of a CanvasScaler on the same object (1 without one), and the canvas
// places its own transform so that world units below it are target pixels (keep its parents at
// the origin, unrotated and unscaled). Canvases draw, and take pointers, in increasing
// m_SortOrder (the later-enabled over the earlier among equals). A canvas under another canvas
// is laid out and drawn as part of that one.
//
// Layout runs each frame after OnAfterFrame of the canvas (and on demand, see RectTransform),
// drawing when the renderer asks; headless runs lay out and route pointers just the same.
class Canvas : public Component {
 public:
  CanvasRenderMode m_RenderMode = CanvasRenderMode::ScreenSpaceOverlay;
  // ScreenSpaceCamera: the camera it is drawn with. WorldSpace: the camera it faces (the main
  // camera when empty).
  Ref<Camera> m_Camera;
  int32_t m_SortOrder = 0;
  // WorldSpace: turned every frame to face the camera, upright.
  bool m_FaceCamera = false;

  static void Describe(Schema<Canvas>& s);
  void OnValidate(LoadIssues& issues) override;
  // Gives the object a RectTransform if it has none.
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  // Follows the target's size, faces the camera, and lays the canvas out.
  void OnAfterFrame() override;

  void SetCamera(Camera* camera);
  // No canvas above this one.
  bool IsRootCanvas() const;
  // The root canvas this one is drawn as part of (itself for a root).
  Canvas* RootCanvas();
  bool IsScreenSpace() const { return m_RenderMode != CanvasRenderMode::WorldSpace; }
  // ScreenSpaceCamera with its camera on: that camera; otherwise null (the window).
  Camera* TargetCamera() const;
  // Screen canvases: the target pixels covered (x, y, width, height, from the bottom-left).
  Vector4 PixelRect() const;
  // Canvas units per target pixel's inverse: the scaler's factor (1 for world canvases).
  float ScaleFactor() const { return m_ScaleFactor; }
  // Maps world space to target pixels (screen canvases) or is the identity (world canvases):
  // what is drawn below this canvas goes through it after its objects' own LocalToWorld.
  const Matrix4& WorldToTarget() const { return m_WorldToTarget; }
  // Size, scale and pose from the target and the scaler; faces the camera. Cheap when nothing
  // changed.
  void UpdateRoot();
  RectTransform* GetRectTransform() const;

  // Every enabled root canvas of the current runtime, in the order they were enabled.
  static const std::vector<Canvas*>& AllEnabled();

 private:
  float m_ScaleFactor = 1.0f;
  Matrix4 m_WorldToTarget{1.0f};
};

}  // namespace Orvane::Engine
