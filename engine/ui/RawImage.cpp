/*
 * Shows a render texture as one stretched quad through an overlay texture slot that this component
 * owns. OnEnable creates the slot, InputsChanged replaces it when m_Texture points elsewhere, and
 * OnDisable destroys it.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Overlay.h"
#include "engine/render/RenderTexture.h"

namespace Orvane::Engine {

void RawImage::Describe(Schema<RawImage>& s) {
  s.Inherit<Graphic>();
  s.Field("m_Texture", &RawImage::m_Texture);
}

void RawImage::OnEnable() {
  ReleaseSlot();
  if (m_Texture) {
    m_Slot = Overlay::Current().CreatePictureTexture(m_Texture);
    m_SlotTexture = m_Texture;
  }
  MarkDirty();
}

void RawImage::OnDisable() { ReleaseSlot(); }

void RawImage::ReleaseSlot() {
  if (m_Slot) Overlay::Current().DestroyTexture(m_Slot);
  // Clearing both members keeps a second release from destroying the slot twice.
  m_Slot = 0;
  m_SlotTexture = nullptr;
}

bool RawImage::InputsChanged() {
  // Only the pointer is compared, so new contents in the same render texture do not rebuild the
  // quad.
  if (m_Texture == m_SlotTexture) return false;
  // Another picture given while enabled: a slot of its own.
  ReleaseSlot();
  if (m_Texture) {
    m_Slot = Overlay::Current().CreatePictureTexture(m_Texture);
    m_SlotTexture = m_Texture;
  }
  return true;
}

void RawImage::BuildQuads(const Rect& rect, std::vector<UiQuad>& out, UiQuadStyle& style) {
  style.m_Texture = m_Slot;
  if (rect.Width() <= 0.0f || rect.Height() <= 0.0f) return;
  // A camera's picture has its bottom row first: the rectangle's bottom samples v = 0.
  const Vector2 f[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  UiQuad q;
  for (int c = 0; c < 4; ++c) {
    q.m_Position[c] = rect.PointAt(f[c]);
    q.m_Uv[c] = f[c];
  }
  out.push_back(q);
}

}  // namespace Orvane::Engine
