#pragma once

#include <vector>

#include "engine/assets/Schema.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ScreenProjector.h"

namespace Orvane::Engine {

class Camera;
class MeshRenderer;

// Keeps its object in sight of a camera: once a frame, every FadeGroup that stands between the
// camera and the object (its middle nearer the lens than the object's) over the part of the
// screen this protects is asked to fade to m_FadedAlpha. The protected part is the screen box
// of the object's own active renderers, widened by m_Margin and, as asked, stretched to the
// bottom of the screen (where a game's read-outs sit) and across its whole width. Groups that
// hold the object itself are left alone.
//
// It runs after the frame's OnFrame hooks (the camera brain places the camera there too), so a
// group fades from the next frame on. Fading only changes what is drawn: with nothing drawing
// (headless) it does nothing.
class KeepInSight : public Component {
 public:
  // Empty: the main camera.
  Ref<Camera> m_Camera;
  float m_FadedAlpha = 0.15f;
  // Added round the object's box on every side, as a fraction of the screen's height.
  float m_Margin = 0.02f;
  bool m_ToBottom = true;
  bool m_FullWidth = true;
  // How much nearer the lens than the object's middle a group's middle has to be, in world units.
  float m_DepthMargin = 0.0f;
  // Keep fading with nothing drawing (tests of the fading itself); not saved.
  bool m_FadeWithoutRenderer = false;

  static void Describe(Schema<KeepInSight>& s);
  // Room for the renderers of a large squad (it grows in play, one soldier at a time).
  void OnCreate() override;
  void OnAfterFrame() override;

  // The object's own box and the protected part of the screen, as of the last frame (not
  // visible when the object showed nothing or there was no camera).
  const ScreenProjector::Box& ObjectBox() const { return m_ObjectBox; }
  const ScreenProjector::Box& ProtectedBox() const { return m_ProtectedBox; }
  // The camera it keeps the object in sight of now, or null.
  Camera* ViewingCamera() const;
  // The screen box of the active renderers under `root` (itself included).
  static ScreenProjector::Box ProjectRenderers(const ScreenProjector& projector, const SceneObject& root,
                                               std::vector<MeshRenderer*>& scratch);

 private:
  ScreenProjector::Box m_ObjectBox;
  ScreenProjector::Box m_ProtectedBox;
  // Kept between frames, so a steady frame allocates nothing.
  std::vector<MeshRenderer*> m_Parts;
};

}  // namespace Orvane::Engine
