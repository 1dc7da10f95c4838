#include "engine/ui/Canvas.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"

namespace Orvane::Engine {

void Canvas::Describe(Schema<Canvas>& s) {
  s.Field("m_RenderMode", &Canvas::m_RenderMode);
  s.Field("m_Camera", &Canvas::m_Camera);
  s.Field("m_SortOrder", &Canvas::m_SortOrder);
  s.Field("m_FaceCamera", &Canvas::m_FaceCamera);
}

void Canvas::OnValidate(LoadIssues& issues) {
  if (m_RenderMode < CanvasRenderMode::ScreenSpaceOverlay || m_RenderMode > CanvasRenderMode::WorldSpace) {
    issues.Error("m_RenderMode", "must be 0 (screen overlay), 1 (screen, camera) or 2 (world)");
    m_RenderMode = CanvasRenderMode::ScreenSpaceOverlay;
  }
}

void Canvas::OnCreate() {
  if (!Get<RectTransform>()) GetSceneObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  UiRegistry& registry = UiRegistry::Of(*this);
  registry.Connect();
  registry.m_Canvases.push_back(this);
}

void Canvas::OnDisable() { std::erase(UiRegistry::Of(*this).m_Canvases, this); }

void Canvas::OnAfterFrame() {
  // Only the picture needs every rectangle each frame. Unwatched, what reads a rectangle brings
  // it up to date itself: GetRect updates its parents first (their groups arrange their
  // children) and the pointer's hit test walks the canvas as a layout does.
  if (IsRootCanvas() && Runtime::CurrentPictureWatched()) UiRegistry::Of(*this).Renderer().Layout(*this);
}

const std::vector<Canvas*>& Canvas::AllEnabled() { return UiRegistry::Current().m_Canvases; }

bool Canvas::IsRootCanvas() const {
  const SceneObject* parent = GetSceneObject().Parent();
  // The search starts at the parent, as one from this object would find this canvas itself.
  return !parent || !parent->FindInParents<Canvas>(true);
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  // Climbs to the top instead of stopping at the first hit, so the last canvas found is the
  // highest.
  for (SceneObject* o = GetSceneObject().Parent(); o; o = o->Parent())
    if (Canvas* c = o->Get<Canvas>()) root = c;
  return root;
}

void Canvas::SetCamera(Camera* camera) { m_Camera = Ref<Camera>(camera); }

RectTransform* Canvas::GetRectTransform() const { return Get<RectTransform>(); }

Camera* Canvas::TargetCamera() const {
  if (m_RenderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
  Camera* camera = m_Camera.Get();
  return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
}

Vector4 Canvas::PixelRect() const {
  if (const Camera* camera = TargetCamera()) {
    const RenderTexture* texture = camera->m_TargetTexture;
    const float w = static_cast<float>(texture ? texture->m_Width : std::max(1, Screen::Width()));
    const float h = static_cast<float>(texture ? texture->m_Height : std::max(1, Screen::Height()));
    // Rounded as the renderer rounds the camera's viewport.
    const Vector4& v = camera->m_Viewport;
    // On a 1080 by 1920 target, a viewport with x 0.5 and width 0.5 starts at pixel 540 and is 540
    // wide.
    return {std::round(v.x * w), std::round(v.y * h), std::max(1.0f, std::round(v.z * w)),
            std::max(1.0f, std::round(v.w * h))};
  }
  // A window of zero size counts as one pixel, so the canvas size derived from it stays above
  // zero.
  return {0.0f, 0.0f, static_cast<float>(std::max(1, Screen::Width())),
          static_cast<float>(std::max(1, Screen::Height()))};
}

void Canvas::UpdateRoot() {
  RectTransform* rt = GetRectTransform();
  if (!rt) return;
  Transform& t = GetTransform();
  if (!IsRootCanvas()) {
    // A size driven while this was a screen root must not outlast that role.
    rt->ClearDrivenSize();
    const Canvas* root = RootCanvas();
    m_ScaleFactor = root->m_ScaleFactor;
    m_WorldToTarget = root->m_WorldToTarget;
    return;
  }
  if (!IsScreenSpace()) {
    rt->ClearDrivenSize();
    m_ScaleFactor = 1.0f;
    m_WorldToTarget = Matrix4(1.0f);
    if (!m_FaceCamera) return;
    const Camera* camera = m_Camera.Get() ? m_Camera.Get() : Camera::Main();
    if (!camera) return;
    const Quaternion facing = camera->GetTransform().Rotation();
    if (t.Rotation() != facing) t.SetRotation(facing);
    return;
  }
  const Vector4 pixels = PixelRect();
  const Vector2 size(pixels.z, pixels.w);
  const CanvasScaler* scaler = Get<CanvasScaler>();
  // The floor keeps the division below valid when a scaler returns 0. With a factor of 0.5, a
  // target 540 pixels wide gives a canvas 1080 units wide.
  m_ScaleFactor = std::max(1e-4f, scaler && scaler->IsEnabled() ? scaler->ScaleFor(size) : 1.0f);
  rt->SetDrivenSize(size / m_ScaleFactor);
  // The pivot sits on its point of the target, unrotated, one canvas unit to m_ScaleFactor
  // pixels; written only when it moved, so the transform's version stays put.
  const Vector3 pivot(Vector2(pixels.x, pixels.y) + size * rt->m_Pivot, 0.0f);
  if (t.Position() != pivot) t.SetPosition(pivot);
  if (t.Rotation() != Quaternion(1.0f, 0.0f, 0.0f, 0.0f)) t.SetRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  const Transform* parent = t.Parent();
  const Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1.0f);
  // Divides the parents' scale out, so the canvas ends up at m_ScaleFactor in the world: 0.5 under
  // a parent scaled by 2 gives a local 0.25. The lower bound avoids dividing by zero.
  const Vector3 scale = Vector3(m_ScaleFactor) / glm::max(parentScale, Vector3(1e-6f));
  if (t.LocalScale() != scale) t.SetLocalScale(scale);
  // What is below the canvas maps to the target through the canvas's own frame, whatever its
  // parents do.
  const Matrix4 targetFromCanvas = glm::scale(glm::translate(Matrix4(1.0f), pivot), Vector3(m_ScaleFactor));
  // Has to follow the writes above, since LocalToWorld must already hold the new pose. The inverse
  // takes a world point back to canvas units, which then become pixels.
  m_WorldToTarget = targetFromCanvas * glm::inverse(t.LocalToWorld());
}

}  // namespace Orvane::Engine
