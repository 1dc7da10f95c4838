/*
 * Compares the screen boxes of the enabled fade groups with a list of screen rectangles, and asks
 * the groups that overlap one to fade. A chain of early returns comes first: a renderer (unless
 * waived), a main camera with a brain, and that brain showing the chosen virtual camera. m_Keeping
 * is cleared before them and set after them, so it tells whether the latest pass got through.
 */
#include "engine/render/KeepClear.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/FadeGroup.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenProjector.h"
#include "engine/render/VirtualCamera.h"

namespace Orvane::Engine {

void KeepClear::Describe(Schema<KeepClear>& s) {
  s.Field("m_Areas", &KeepClear::m_Areas).Range(0, 1).MaxCount(16);
  s.Field("m_FadedAlpha", &KeepClear::m_FadedAlpha).Range(0, 1, 0.05);
  s.Field("m_Root", &KeepClear::m_Root);
  s.Field("m_WhileLive", &KeepClear::m_WhileLive);
}

void KeepClear::OnAfterFrame() {
  m_Keeping = false;
  if (!m_ClearWithoutRenderer && !RenderSystem::Current()) return;
  const Camera* camera = Camera::Main();
  const CameraBrain* brain = camera ? camera->GetSceneObject().Get<CameraBrain>() : nullptr;
  const VirtualCamera* live = m_WhileLive ? m_WhileLive.Get() : GetSceneObject().Get<VirtualCamera>();
  if (!brain || !live || brain->LiveCamera() != live) return;
  m_Keeping = true;
  const ScreenProjector projector(*camera);
  const Vector2 size = projector.TargetSize();
  const SceneObject* root = m_Root.Get();
  for (FadeGroup* group : FadeGroup::AllEnabled()) {
    if (root && &group->GetSceneObject() != root && !group->GetTransform().IsChildOf(root->GetTransform())) continue;
    const ScreenProjector::Box box = group->Project(projector);
    for (const Vector4& area : m_Areas) {
      ScreenProjector::Box clear;
      clear.m_Visible = true;
      // On a 1080 by 1920 target, the area (0, 0.9, 1, 0.1) runs from (0, 1728) to (1080, 1920).
      clear.m_Min = Vector2(area.x, area.y) * size;
      clear.m_Max = Vector2(area.x + area.z, area.y + area.w) * size;
      if (box.Overlaps(clear)) {
        group->Request(m_FadedAlpha);
        // One overlap is enough, so a group gets one request a pass.
        break;
      }
    }
  }
}

}  // namespace Orvane::Engine
