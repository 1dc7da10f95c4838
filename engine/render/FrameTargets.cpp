#include "engine/render/FrameTargets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VirtualCamera.h"

namespace Orvane::Engine {

namespace {
constexpr float MAX_DISTANCE = 1000.0f;
// Halvings of the distance range: a millimetre at the longest distance.
constexpr int SEARCH_STEPS = 20;
}  // namespace

void FrameTargets::Describe(Schema<FrameTargets>& s) {
  s.Field("m_Targets", &FrameTargets::m_Targets).MaxCount(16);
  s.Field("m_Heading", &FrameTargets::m_Heading);
  s.Field("m_Pitch", &FrameTargets::m_Pitch).Range(-89, 89);
  s.Field("m_Yaw", &FrameTargets::m_Yaw).Range(-180, 180);
  s.Field("m_ScreenArea", &FrameTargets::m_ScreenArea).Range(0, 1);
  s.Field("m_MinDistance", &FrameTargets::m_MinDistance).Min(0);
}

void FrameTargets::OnFrame() {
  if (!m_PlaceWithoutRenderer && !RenderSystem::Current()) return;
  const VirtualCamera* lens = GetSceneObject().Get<VirtualCamera>();
  if (!lens) return;
  for (const VirtualCamera* other : VirtualCamera::AllEnabled())
    if (other->Priority() > lens->Priority()) return;
  Place();
}

bool FrameTargets::Place() {
  // The box in the world round every active renderer of the targets.
  Vector3 low(0.0f), high(0.0f);
  bool any = false;
  for (const Ref<SceneObject>& target : m_Targets) {
    const SceneObject* object = target.Get();
    if (!object) continue;
    m_Parts.clear();
    object->FindAllInChildren(m_Parts);
    for (MeshRenderer* renderer : m_Parts) {
      const MeshData* mesh = renderer->IsActiveAndEnabled() ? renderer->Mesh() : nullptr;
      if (!mesh) continue;
      const Matrix4& model = renderer->GetTransform().LocalToWorld();
      const Vector3 c = mesh->BoundsCenter(), e = mesh->BoundsExtents();
      for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p = Vector3(model * Vector4(c.x + (corner & 1 ? e.x : -e.x), c.y + (corner & 2 ? e.y : -e.y),
                                                  c.z + (corner & 4 ? e.z : -e.z), 1.0f));
        low = any ? glm::min(low, p) : p;
        high = any ? glm::max(high, p) : p;
        any = true;
      }
    }
  }
  if (!any) return false;

  const SceneObject* heading = m_Heading.Get();
  const Vector3 ahead = heading ? heading->GetTransform().Forward() : Vector3(0, 0, 1);
  const float headingYaw = std::atan2(ahead.x, ahead.z) * Math::RAD2DEG;
  const Quaternion rotation = Math::Euler(Vector3(m_Pitch, headingYaw + m_Yaw, 0.0f));
  const Quaternion inverse = glm::inverse(rotation);

  const VirtualCamera* lens = GetSceneObject().Get<VirtualCamera>();
  const Camera* camera = Camera::Main();
  const float fov = lens ? lens->m_FieldOfView : camera ? camera->m_FieldOfView : 60.0f;
  const float ty = std::tan(0.5f * fov * Math::DEG2RAD), tx = ty * (camera ? camera->Aspect() : 9.0f / 16.0f);
  // The area in the view's -1..1 coordinates, and the ray through its middle.
  const Vector2 from(m_ScreenArea.x * 2.0f - 1.0f, m_ScreenArea.y * 2.0f - 1.0f);
  const Vector2 to((m_ScreenArea.x + m_ScreenArea.z) * 2.0f - 1.0f, (m_ScreenArea.y + m_ScreenArea.w) * 2.0f - 1.0f);
  const Vector2 middle = 0.5f * (from + to);
  const Vector3 through = rotation * glm::normalize(Vector3(middle.x * tx, middle.y * ty, 1.0f));
  const Vector3 center = 0.5f * (low + high);

  const auto fits = [&](float distance) {
    const Vector3 lensAt = center - through * distance;
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 p(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z);
      const Vector3 v = inverse * (p - lensAt);
      if (v.z <= 0.05f) return false;
      const float x = v.x / (v.z * tx), y = v.y / (v.z * ty);
      if (x < from.x || x > to.x || y < from.y || y > to.y) return false;
    }
    return true;
  };
  float closest = std::max(m_MinDistance, 0.0f), farthest = MAX_DISTANCE;
  if (!fits(closest)) {
    for (int step = 0; step < SEARCH_STEPS; ++step) {
      const float mid = 0.5f * (closest + farthest);
      (fits(mid) ? farthest : closest) = mid;
    }
    closest = farthest;
  }
  GetTransform().SetPosition(center - through * closest);
  GetTransform().SetRotation(rotation);
  return true;
}

}  // namespace Orvane::Engine
