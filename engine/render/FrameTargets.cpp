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

void FrameTargets::OnCreate() {
  constexpr size_t RESERVED_PARTS = 256;
  m_Parts.reserve(RESERVED_PARTS);
  // Eight for each of at most sixteen targets (as the schema bounds them).
  m_Corners.reserve(8 * 16);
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
  // The corners of a box in the world round each target's active renderers: apart, a runner far
  // from its prize does not make one long box reaching out to the lens.
  m_Corners.clear();
  for (const Ref<SceneObject>& target : m_Targets) {
    const SceneObject* object = target.Get();
    if (!object) continue;
    m_Parts.clear();
    object->FindAllInChildren(m_Parts);
    Vector3 targetLow(0.0f), targetHigh(0.0f);
    bool seen = false;
    for (MeshRenderer* renderer : m_Parts) {
      const MeshData* mesh = renderer->IsActiveAndEnabled() ? renderer->Mesh() : nullptr;
      if (!mesh) continue;
      const Matrix4& model = renderer->GetTransform().LocalToWorld();
      const Vector3 c = mesh->BoundsCenter(), e = mesh->BoundsExtents();
      for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p = Vector3(model * Vector4(c.x + (corner & 1 ? e.x : -e.x), c.y + (corner & 2 ? e.y : -e.y),
                                                  c.z + (corner & 4 ? e.z : -e.z), 1.0f));
        targetLow = seen ? glm::min(targetLow, p) : p;
        targetHigh = seen ? glm::max(targetHigh, p) : p;
        seen = true;
      }
    }
    if (!seen) continue;
    for (int corner = 0; corner < 8; ++corner)
      m_Corners.emplace_back(corner & 1 ? targetHigh.x : targetLow.x, corner & 2 ? targetHigh.y : targetLow.y,
                             corner & 4 ? targetHigh.z : targetLow.z);
  }
  if (m_Corners.empty()) return false;

  const SceneObject* heading = m_Heading.Get();
  const Vector3 ahead = heading ? heading->GetTransform().Forward() : Vector3(0, 0, 1);
  const float headingYaw = std::atan2(ahead.x, ahead.z) * Math::RAD2DEG;
  const Quaternion rotation = Math::Euler(Vector3(m_Pitch, headingYaw + m_Yaw, 0.0f));
  const Quaternion inverse = glm::inverse(rotation);

  const VirtualCamera* lens = GetSceneObject().Get<VirtualCamera>();
  const Camera* camera = Camera::Main();
  const float fov = lens ? lens->m_FieldOfView : camera ? camera->m_FieldOfView : 60.0f;
  const float ty = std::tan(0.5f * fov * Math::DEG2RAD), tx = ty * (camera ? camera->Aspect() : 9.0f / 16.0f);
  // In the view's space (x right, y up, z ahead) with the lens at c, a point q shows at
  // ((q.x - c.x) / (q.z - c.z) / tx, (q.y - c.y) / (q.z - c.z) / ty); keeping that inside the
  // area bounds c.x and c.y between lines in c.z. The nearest c.z where both bounds leave room
  // is the tightest shot, and c.x, c.y the middle of that room.
  const Vector2 from(m_ScreenArea.x * 2.0f - 1.0f, m_ScreenArea.y * 2.0f - 1.0f);
  const Vector2 to((m_ScreenArea.x + m_ScreenArea.z) * 2.0f - 1.0f, (m_ScreenArea.y + m_ScreenArea.w) * 2.0f - 1.0f);
  float nearest = 0.0f;
  for (size_t i = 0; i < m_Corners.size(); ++i) {
    m_Corners[i] = inverse * m_Corners[i];
    nearest = i == 0 ? m_Corners[i].z : std::min(nearest, m_Corners[i].z);
  }
  Vector2 across(0.0f);
  const auto room = [&](float cz) {
    Vector2 lowest(-1e30f), highest(1e30f);
    for (const Vector3& q : m_Corners) {
      const float ahead = q.z - cz;
      lowest = glm::max(lowest, Vector2(q.x - to.x * tx * ahead, q.y - to.y * ty * ahead));
      highest = glm::min(highest, Vector2(q.x - from.x * tx * ahead, q.y - from.y * ty * ahead));
    }
    if (lowest.x > highest.x || lowest.y > highest.y) return false;
    across = 0.5f * (lowest + highest);
    return true;
  };
  float closest = nearest - std::max(m_MinDistance, 0.05f), farthest = closest - MAX_DISTANCE;
  if (!room(closest)) {
    for (int step = 0; step < SEARCH_STEPS; ++step) {
      const float mid = 0.5f * (closest + farthest);
      (room(mid) ? farthest : closest) = mid;
    }
    closest = farthest;
    room(closest);
  }
  GetTransform().SetPosition(rotation * Vector3(across.x, across.y, closest));
  GetTransform().SetRotation(rotation);
  return true;
}

}  // namespace Orvane::Engine
