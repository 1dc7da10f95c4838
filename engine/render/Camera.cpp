/*
 * Turns a camera's pose and lens into view and projection matrices, converts points between world,
 * viewport and pixel coordinates, and lists the camera with its runtime while it is enabled.
 * WorldToScreen goes through WorldToViewport, which multiplies by both matrices. ScreenToWorld
 * undoes the viewport rectangle, then ViewportToWorld rebuilds the point from the lens and the
 * transform without inverting a projection. Both directions take the target's size from the same
 * two helpers, so they stay inverses whether the target is the window or a texture.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"

namespace Orvane::Engine {

namespace {
// A window reporting 0 pixels counts as 1, which keeps the divisions in ScreenToWorld finite.
int TargetWidth(const Camera& camera) {
  return camera.m_TargetTexture ? camera.m_TargetTexture->m_Width : std::max(1, Screen::Width());
}
int TargetHeight(const Camera& camera) {
  return camera.m_TargetTexture ? camera.m_TargetTexture->m_Height : std::max(1, Screen::Height());
}
}  // namespace

void Camera::Describe(Schema<Camera>& s) {
  s.Field("m_FieldOfView", &Camera::m_FieldOfView).Range(1, 179);
  s.Field("m_Near", &Camera::m_Near);
  s.Field("m_Far", &Camera::m_Far);
  s.Field("m_Orthographic", &Camera::m_Orthographic);
  s.Field("m_OrthographicSize", &Camera::m_OrthographicSize);
  s.Field("m_Clear", &Camera::m_Clear);
  s.Field("m_BackgroundColor", &Camera::m_BackgroundColor);
  s.Field("m_Depth", &Camera::m_Depth);
  s.Field("m_CullingMask", &Camera::m_CullingMask);
  s.Field("m_Viewport", &Camera::m_Viewport);
  s.Field("m_TargetTexture", &Camera::m_TargetTexture);
  s.Field("m_RenderWhenUnseen", &Camera::m_RenderWhenUnseen);
}

std::shared_ptr<RenderTexture> Camera::InstantiateTargetTexture() {
  // Repeated calls return the same image while the camera still draws into it. If m_TargetTexture
  // has been pointed elsewhere since, a fresh copy is made of that one.
  if (m_OwnTarget && m_TargetTexture == m_OwnTarget.get()) return m_OwnTarget;
  if (m_TargetTexture) {
    m_OwnTarget = m_TargetTexture->Copy();
  } else {
    m_OwnTarget = std::make_shared<RenderTexture>();
    m_OwnTarget->SetAssetName(GetSceneObject().Name() + " (Target)");
  }
  // m_TargetTexture is a plain pointer and owns nothing; m_OwnTarget holds the camera's share of
  // the image.
  m_TargetTexture = m_OwnTarget.get();
  return m_OwnTarget;
}

void Camera::OnValidate(LoadIssues& issues) {
  // Problems are reported and the values left as they are; ProjectionMatrix applies its own limits
  // when it reads them.
  if (m_Near <= 0.0f) issues.Error("m_Near", "must be greater than 0");
  if (m_Far <= m_Near) issues.Error("m_Far", "must be greater than m_Near");
  if (m_OrthographicSize <= 0.0f) issues.Error("m_OrthographicSize", "must be greater than 0");
  if (m_Viewport.z <= 0.0f || m_Viewport.w <= 0.0f) issues.Error("m_Viewport", "width and height must be positive");
}

// Appending keeps the list in enabling order, which Main relies on to return the earliest match.
void Camera::OnEnable() { RenderRegistry::Of(*this).m_Cameras.push_back(this); }

void Camera::OnDisable() { std::erase(RenderRegistry::Of(*this).m_Cameras, this); }

Camera* Camera::Main() {
  for (Camera* camera : RenderRegistry::Current().m_Cameras)
    if (camera->GetSceneObject().CompareTag("MainCamera")) return camera;
  return nullptr;
}

const std::vector<Camera*>& Camera::AllEnabled() { return RenderRegistry::Current().m_Cameras; }

Signal<Camera&>& Camera::PreRender() { return RenderRegistry::Current().m_PreRender; }

Signal<Camera&>& Camera::PostRender() { return RenderRegistry::Current().m_PostRender; }

// Adding 0.5 before the cast rounds to the nearest pixel: a 1281 pixel target at width 0.5 gives
// 641. The minimum of 1 keeps Aspect from dividing by zero.
int Camera::PixelWidth() const { return std::max(1, static_cast<int>(TargetWidth(*this) * m_Viewport.z + 0.5f)); }
int Camera::PixelHeight() const { return std::max(1, static_cast<int>(TargetHeight(*this) * m_Viewport.w + 0.5f)); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

Matrix4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  const Matrix4 cameraToWorld = glm::translate(Matrix4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  // The engine's cameras look along +z; GL's eye space looks along -z.
  return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }

Matrix4 Camera::ProjectionMatrix(float aspect) const {
  // Keeps the depth range from being empty or reversed whatever the fields hold: near 10 with far
  // 5 gives a far plane of 10.01.
  const float nearPlane = std::max(m_Near, 1e-4f);
  const float farPlane = std::max(m_Far, nearPlane * 1.001f);
  if (m_Orthographic) {
    // Size 5 at aspect 1.6 gives w = 8, a view 16 units wide and 10 high.
    const float h = m_OrthographicSize, w = h * aspect;
    return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
  }
  return glm::perspective(std::clamp(m_FieldOfView, 0.1f, 179.0f) * Math::DEG2RAD, aspect, nearPlane, farPlane);
}

Vector3 Camera::WorldToViewport(const Vector3& world) const {
  const Transform& t = GetTransform();
  // Only its z is used: the signed distance along the camera's forward axis, negative behind it.
  // ViewportToWorld takes that distance as input, which a clip-space depth would not provide.
  const Vector3 local = glm::inverse(t.Rotation()) * (world - t.Position());
  const Vector4 clip = ProjectionMatrix() * ViewMatrix() * Vector4(world, 1.0f);
  // Behind the lens w is negative; dividing still gives a mirrored but finite point.
  const float w = std::fabs(clip.w) < 1e-8f ? 1e-8f : clip.w;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorld(const Vector3& viewport) const {
  const float aspect = Aspect();
  // A perspective view widens with distance: at 60 degrees and z = 10 the half height is 10 *
  // tan(30°), about 5.77. An orthographic one is equally high at every depth.
  const float halfHeight =
      m_Orthographic ? m_OrthographicSize : viewport.z * std::tan(m_FieldOfView * 0.5f * Math::DEG2RAD);
  // Maps 0..1 to -1..1 first, so viewport 0.5 lands on the camera's axis.
  const Vector3 local((viewport.x * 2.0f - 1.0f) * halfHeight * aspect, (viewport.y * 2.0f - 1.0f) * halfHeight,
                      viewport.z);
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * local;
}

Vector3 Camera::WorldToScreen(const Vector3& world) const {
  const Vector3 v = WorldToViewport(world);
  const float w = static_cast<float>(TargetWidth(*this)), h = static_cast<float>(TargetHeight(*this));
  // With m_Viewport x and width both 0.5 on an 800 pixel target, v.x = 0.5 becomes (0.5 + 0.25) *
  // 800 = 600.
  return {(m_Viewport.x + v.x * m_Viewport.z) * w, (m_Viewport.y + v.y * m_Viewport.w) * h, v.z};
}

Vector3 Camera::ScreenToWorld(const Vector3& screen) const {
  const float w = static_cast<float>(TargetWidth(*this)), h = static_cast<float>(TargetHeight(*this));
  // Reverses WorldToScreen: 600 / 800 - 0.5 = 0.25, divided by the width 0.5 gives 0.5 again. The
  // viewport's width and height must not be zero here.
  const float vx = (screen.x / w - m_Viewport.x) / m_Viewport.z;
  const float vy = (screen.y / h - m_Viewport.y) / m_Viewport.w;
  return ViewportToWorld({vx, vy, screen.z});
}

void Camera::ScreenPointToRay(const Vector2& screen, Vector3& origin, Vector3& direction) const {
  origin = ScreenToWorld({screen.x, screen.y, m_Near});
  // A second point under the same pixel, one unit deeper, gives the direction for both lens kinds:
  // spreading from the lens in perspective, parallel to forward in orthographic. The fixed step
  // also keeps the difference from being zero when it is normalised.
  const Vector3 further = ScreenToWorld({screen.x, screen.y, m_Near + 1.0f});
  direction = glm::normalize(further - origin);
}

}  // namespace Orvane::Engine
