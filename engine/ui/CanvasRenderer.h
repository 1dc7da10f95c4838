#pragma once

#include <cstdint>

#include "engine/render/Overlay.h"

namespace Orvane::Engine {

class Canvas;
class Graphic;
class UiRegistry;
namespace detail {
struct UiWalkNode;
}

// Lays canvases out and turns them into overlay quads: each root canvas one overlay layer (a
// screen layer over the window or its camera's viewport, or a world layer), its graphics in
// walk order with their colours, the group alpha and the clip of the masks above them. The
// sprite atlas and the font atlas are the only textures, so a canvas is one draw call per
// stretch of one clip rectangle. Nothing here touches GL.
class CanvasRenderer {
 public:
  explicit CanvasRenderer(UiRegistry& registry) : m_Registry(registry) {}

  // Brings every rectangle of a root canvas up to date (its layout groups included).
  void Layout(Canvas& canvas);
  // Submits every root canvas of the runtime, in draw order.
  void Submit(Overlay& overlay);
  // Submits one root canvas as one layer.
  void SubmitCanvas(Overlay& overlay, Canvas& canvas);
  // The overlay texture of the interface font (the FontLibrary's atlas, made on first use,
  // updated after new glyphs); 0 without a font.
  uint32_t FontTexture(Overlay& overlay);

 private:
  void PrepareTexts();
  void Emit(Overlay& overlay, Graphic& graphic, const detail::UiWalkNode& node);

  UiRegistry& m_Registry;
  uint32_t m_FontTexture = 0;
  Vector2 m_FontAtlasScale{1.0f};
  Overlay::ClipRect m_Clip;
};

}  // namespace Orvane::Engine
