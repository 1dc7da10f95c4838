/*
 * Projects the object's renderers to a screen box, grows it into the protected region, then walks
 * the enabled fade groups and requests a fade from those in front that overlap it. Depth and
 * overlap are both needed: a group beside or behind the object gets no request here.
 */
#include "engine/render/KeepInSight.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FadeGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace Orvane::Engine {

namespace {
// A group whose own object stands this much farther from the lens than the kept object is
// ahead of it whatever its parts: it is passed over without projecting them.
constexpr float AHEAD_REACH = 15.0f;
}  // namespace

void KeepInSight::Describe(Schema<KeepInSight>& s) {
  s.Field("m_Camera", &KeepInSight::m_Camera);
  s.Field("m_FadedAlpha", &KeepInSight::m_FadedAlpha).Range(0, 1, 0.05);
  s.Field("m_Margin", &KeepInSight::m_Margin).Range(0, 0.5, 0.01);
  s.Field("m_ToBottom", &KeepInSight::m_ToBottom);
  s.Field("m_FullWidth", &KeepInSight::m_FullWidth);
  s.Field("m_DepthMargin", &KeepInSight::m_DepthMargin);
}

Camera* KeepInSight::ViewingCamera() const {
  if (Camera* camera = m_Camera.Get(); camera && camera->IsActiveAndEnabled()) return camera;
  return Camera::Main();
}

ScreenProjector::Box KeepInSight::ProjectRenderers(const ScreenProjector& projector, const SceneObject& root,
                                                   std::vector<MeshRenderer*>& scratch) {
  // Clearing keeps the capacity, so the room reserved in OnCreate is reused.
  scratch.clear();
  root.FindAllInChildren(scratch);
  ScreenProjector::Box box;
  for (MeshRenderer* renderer : scratch)
    if (renderer->IsActiveAndEnabled()) box.Add(projector.Project(*renderer));
  return box;
}

void KeepInSight::OnCreate() {
  constexpr size_t RESERVED_PARTS = 512;
  m_Parts.reserve(RESERVED_PARTS);
}

void KeepInSight::OnAfterFrame() {
  // Reset before the early returns, so a frame without a camera or a visible object does not
  // report the last one's boxes.
  m_ObjectBox = m_ProtectedBox = {};
  const Camera* camera = ViewingCamera();
  if (!camera || (!m_FadeWithoutRenderer && !RenderSystem::Current())) return;
  const ScreenProjector projector(*camera);
  m_ObjectBox = ProjectRenderers(projector, GetSceneObject(), m_Parts);
  if (!m_ObjectBox.m_Visible) return;

  ScreenProjector::Box protect = m_ObjectBox;
  // The height sets the margin on both axes: 0.02 of a 1920 high target adds 38.4 on every side.
  const float margin = m_Margin * projector.TargetSize().y;
  protect.m_Min -= Vector2(margin);
  protect.m_Max += Vector2(margin);
  if (m_ToBottom) protect.m_Min.y = 0.0f;
  if (m_FullWidth) protect.m_Min.x = 0.0f, protect.m_Max.x = projector.TargetSize().x;
  m_ProtectedBox = protect;

  const float objectDepth = m_ObjectBox.MidDepth();
  const FadeGroup* own = GetSceneObject().FindInParents<FadeGroup>(true);
  for (FadeGroup* group : FadeGroup::AllEnabled()) {
    // The cheap test on the group's origin comes before Project: with m_Far at 20, an origin at
    // depth 36 is passed over, one at 34 is projected.
    if (group == own || projector.Depth(group->GetTransform().Position()) > m_ObjectBox.m_Far + AHEAD_REACH) continue;
    const ScreenProjector::Box box = group->Project(projector);
    // With the object at depth 20 and a margin of 2, a group's middle must be nearer than 18.
    if (box.MidDepth() < objectDepth - m_DepthMargin && box.Overlaps(protect)) group->Request(m_FadedAlpha);
  }
}

}  // namespace Orvane::Engine
