/*
 * Estimates which rectangle of a camera's target an object covers, and over what range of depths.
 * The constructor copies the camera's matrices, viewport and position, so a projector describes
 * the camera as it was then and must be made anew after the camera moves. Meshes and fixed labels
 * go through the eight corners of a local box, while labels that face the camera are sized
 * straight in pixels. Results are Box values that Add can merge.
 */
#include "engine/render/ScreenProjector.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"

namespace Orvane::Engine {

namespace {
// Closer to the lens than this a corner counts as behind it.
constexpr float MIN_DEPTH = 1e-3f;
// A label's width per character, in lines of text: about DejaVu Sans Bold's mean advance.
constexpr float CHARACTER_WIDTH = 0.6f;
}  // namespace

// Grows this box to hold both. Invisible boxes add nothing, and an invisible target takes the
// other box whole, so its unset bounds never stretch the result.
void ScreenProjector::Box::Add(const Box& other) {
  if (!other.m_Visible) return;
  if (!m_Visible) {
    *this = other;
    return;
  }
  m_Min = glm::min(m_Min, other.m_Min);
  m_Max = glm::max(m_Max, other.m_Max);
  m_Near = std::min(m_Near, other.m_Near);
  m_Far = std::max(m_Far, other.m_Far);
}

ScreenProjector::ScreenProjector(const Camera& camera) {
  const Matrix4 projection = camera.ProjectionMatrix();
  m_ViewProjection = projection * camera.ViewMatrix();
  m_Viewport = camera.m_Viewport;
  // The camera's pixel size covers only its viewport, so dividing by the viewport's share gives
  // the whole target: 480 pixels at a share of 0.5 make 960. The small floor prevents division by
  // zero.
  m_Size = Vector2(static_cast<float>(camera.PixelWidth()) / std::max(m_Viewport.z, 1e-6f),
                   static_cast<float>(camera.PixelHeight()) / std::max(m_Viewport.w, 1e-6f));
  // Clip space spans 2 across the viewport: a unit of the view at clip w = 1 is this many pixels.
  m_PixelsPerUnit = Vector2(projection[0][0] * 0.5f * static_cast<float>(camera.PixelWidth()),
                            projection[1][1] * 0.5f * static_cast<float>(camera.PixelHeight()));
  m_Position = camera.GetTransform().Position();
  m_Forward = camera.GetTransform().Forward();
}

ScreenProjector::Box ScreenProjector::Project(const Matrix4& localToWorld, const Vector3& center,
                                              const Vector3& extents) const {
  Box box;
  bool behind = false;
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of the corner number choose the signs: corner 5, binary 101, is +x, -y, +z.
    const Vector3 local = center + Vector3(corner & 1 ? extents.x : -extents.x, corner & 2 ? extents.y : -extents.y,
                                           corner & 4 ? extents.z : -extents.z);
    const Vector3 world = Vector3(localToWorld * Vector4(local, 1.0f));
    const float depth = Depth(world);
    const Vector4 clip = m_ViewProjection * Vector4(world, 1.0f);
    // Dividing by a w near zero or below would throw the point far off or mirror it, so such a
    // corner counts for the depth range only.
    if (clip.w < MIN_DEPTH) {
      behind = true;
      box.m_Near = corner == 0 ? depth : std::min(box.m_Near, depth);
      box.m_Far = corner == 0 ? depth : std::max(box.m_Far, depth);
      continue;
    }
    const Vector2 viewport(clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f);
    const Vector2 screen((m_Viewport.x + viewport.x * m_Viewport.z) * m_Size.x,
                         (m_Viewport.y + viewport.y * m_Viewport.w) * m_Size.y);
    // The first corner in front of the lens starts the rectangle, even when earlier corners were
    // behind.
    if (corner == 0 || !box.m_Visible) {
      box.m_Min = box.m_Max = screen;
    } else {
      box.m_Min = glm::min(box.m_Min, screen);
      box.m_Max = glm::max(box.m_Max, screen);
    }
    box.m_Near = corner == 0 ? depth : std::min(box.m_Near, depth);
    box.m_Far = corner == 0 ? depth : std::max(box.m_Far, depth);
    box.m_Visible = true;
  }
  // Corners on both sides of the lens have no finite outline, so the whole target is taken. Depths
  // from -1 to 3 give a box with near 0 and far 3.
  if (behind && box.m_Far >= MIN_DEPTH) {
    // Across the lens's plane: seen, and anywhere on the target.
    box.m_Visible = true;
    box.m_Min = Vector2(0.0f);
    box.m_Max = m_Size;
    box.m_Near = std::max(box.m_Near, 0.0f);
  } else if (behind) {
    box.m_Visible = false;
  }
  return box;
}

ScreenProjector::Box ScreenProjector::Project(MeshRenderer& renderer) const {
  const MeshData* mesh = renderer.Mesh();
  if (!mesh) return {};
  return Project(renderer.GetTransform().LocalToWorld(), mesh->BoundsCenter(), mesh->BoundsExtents());
}

ScreenProjector::Box ScreenProjector::Project(const TextLabel& label) const {
  if (label.m_Text.empty()) return {};
  const float width = CHARACTER_WIDTH * static_cast<float>(label.m_Text.size()) * label.m_FontSize;
  const float height = label.m_FontSize;
  // Moves the box's centre away from the anchor. Four characters at font size 0.5 are 1.2 wide, so
  // left alignment shifts the centre by 0.6 to the right.
  const float shift = label.m_Alignment == TextAlignment::Left    ? 0.5f * width
                      : label.m_Alignment == TextAlignment::Right ? -0.5f * width
                                                                  : 0.0f;
  const Transform& t = label.GetTransform();
  if (!label.m_FaceCamera)
    return Project(t.LocalToWorld(), Vector3(shift, 0.0f, 0.0f), Vector3(0.5f * width, 0.5f * height, 0.0f));
  // Facing the lens it is a rectangle of the screen round its centre, its size in the label's
  // scale shrinking with the depth.
  const Vector3 scale = t.LossyScale();
  const Vector4 clip = m_ViewProjection * Vector4(t.Position(), 1.0f);
  Box box;
  if (clip.w < MIN_DEPTH) return box;
  const Vector2 center((m_Viewport.x + (clip.x / clip.w * 0.5f + 0.5f) * m_Viewport.z) * m_Size.x,
                       (m_Viewport.y + (clip.y / clip.w * 0.5f + 0.5f) * m_Viewport.w) * m_Size.y);
  // Perspective shrinks size by clip w: 500 pixels per unit at w = 1 become 50 at w = 10.
  const Vector2 pixels = m_PixelsPerUnit / clip.w;
  const Vector2 half(0.5f * width * std::abs(scale.x) * pixels.x, 0.5f * height * std::abs(scale.y) * pixels.y);
  const Vector2 offset(shift * std::abs(scale.x) * pixels.x, 0.0f);
  box.m_Min = center + offset - half;
  box.m_Max = center + offset + half;
  // A rectangle facing the lens is treated as flat, so one depth serves as both near and far.
  box.m_Near = box.m_Far = Depth(t.Position());
  box.m_Visible = true;
  return box;
}

}  // namespace Orvane::Engine
