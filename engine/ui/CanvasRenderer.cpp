/*
 * Turns laid-out canvases into overlay layers and quads. Submit first builds every text's quads,
 * then fetches the font texture and its scale, then walks the canvases in sorted order, with Emit
 * handling each graphic. The font texture, the atlas scale and the last clip are members that Emit
 * reads, so they must be current before a walk starts.
 */
#include "engine/ui/CanvasRenderer.h"

#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/UiRegistry.h"
#include "engine/ui/UiText.h"
#include "engine/ui/detail/CanvasWalk.h"

namespace Orvane::Engine {

// The walk itself updates the rectangles, so the visitor has nothing to do.
void CanvasRenderer::Layout(Canvas& canvas) {
  detail::WalkCanvas(canvas, [](const detail::UiWalkNode&) {});
}

void CanvasRenderer::PrepareTexts() {
  // Every glyph of the frame gets into the font atlas before any quad is drawn, so the atlas
  // size the texture coordinates are divided by holds for the whole frame.
  for (UiText* text : m_Registry.m_Texts) text->QuadsAfterLayout();
}

uint32_t CanvasRenderer::FontTexture(Overlay& overlay) {
  Font* font = m_Registry.TextFont();
  if (!font) return 0;
  m_FontTexture = FontLibrary::Current().OverlayTexture(overlay);
  m_FontAtlasScale =
      Vector2(1.0f / static_cast<float>(font->AtlasWidth()), 1.0f / static_cast<float>(font->AtlasHeight()));
  return m_FontTexture;
}

void CanvasRenderer::Submit(Overlay& overlay) {
  PrepareTexts();
  // Comes after PrepareTexts because the scale is taken from the atlas size, which new glyphs can
  // change.
  if (!m_Registry.m_Texts.empty()) FontTexture(overlay);
  for (Canvas* canvas : m_Registry.SortedCanvases()) SubmitCanvas(overlay, *canvas);
}

void CanvasRenderer::SubmitCanvas(Overlay& overlay, Canvas& canvas) {
  Overlay::LayerDesc layer;
  if (canvas.IsScreenSpace()) {
    layer.m_Camera = canvas.TargetCamera();
  } else {
    layer.m_Space = Overlay::Space::World;
    layer.m_ObjectLayer = canvas.GetSceneObject().Layer();
  }
  overlay.BeginLayer(layer);
  // Tracks the clip last set in this layer, so Emit calls SetClip only on a change.
  m_Clip = {};
  detail::WalkCanvas(canvas, [&](const detail::UiWalkNode& node) {
    for (int i = 0; i < node.m_GraphicCount; ++i) Emit(overlay, *node.m_Graphics[i], node);
  });
}

void CanvasRenderer::Emit(Overlay& overlay, Graphic& graphic, const detail::UiWalkNode& node) {
  Color color = graphic.DrawColor();
  color.a *= node.m_State->m_Alpha;
  if (color.a <= 0.001f) return;
  // Fetched before the style is read, since a rebuild resets and refills that style.
  const std::vector<UiQuad>& quads = graphic.QuadsAfterLayout();
  if (quads.empty()) return;
  const UiQuadStyle& style = graphic.Style();

  Overlay::ClipRect clip;
  if (node.m_State->m_Clips) {
    const Rect& c = node.m_State->m_Clip;
    // Rounds outward so partly covered pixels stay inside: x from 10.4 to 20.2 gives start 10 and
    // width 21 - 10 = 11.
    const float x0 = std::floor(c.m_Min.x), y0 = std::floor(c.m_Min.y);
    clip = {static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(std::ceil(c.m_Max.x) - x0),
            static_cast<int32_t>(std::ceil(c.m_Max.y) - y0)};
    if (clip.m_Width <= 0 || clip.m_Height <= 0) return;
  }
  if (!(clip == m_Clip)) {
    m_Clip = clip;
    overlay.SetClip(clip);
  }
  uint32_t texture = style.m_Texture;
  Vector2 uvScale(1.0f);
  if (style.m_FontAtlasPixels) {
    texture = m_FontTexture;
    uvScale = m_FontAtlasScale;
  }
  // The outline fades with the graphic, as color.a already holds the tint and the group alpha.
  Color outline = style.m_OutlineColor;
  outline.a *= color.a;
  Overlay::Vertex corners[4];
  for (Overlay::Vertex& v : corners) {
    v.m_OutlineColor = Overlay::PackColor(outline);
    v.m_Outline = style.m_Outline;
  }
  const Matrix4& m = node.m_ToTarget;
  for (const UiQuad& q : quads) {
    const uint32_t packed = Overlay::PackColor(
        Color(color.r * q.m_Color.r, color.g * q.m_Color.g, color.b * q.m_Color.b, color.a * q.m_Color.a));
    for (int c = 0; c < 4; ++c) {
      // Quads are flat in the object's own space, hence z 0; w 1 lets the matrix's translation
      // apply.
      const Vector4 p = m * Vector4(q.m_Position[c], 0.0f, 1.0f);
      corners[c].m_Position = Vector3(p);
      corners[c].m_Uv = q.m_Uv[c] * uvScale;
      corners[c].m_Color = packed;
    }
    overlay.AddQuad(corners, texture);
  }
}

}  // namespace Orvane::Engine
