#pragma once

#include <cstdint>

#include "engine/assets/Schema.h"
#include "engine/ui/Graphic.h"

namespace Orvane::Engine {

class RenderTexture;

// A camera's picture over the object's rectangle, tinted by its colour: a 3D view inside an
// interface (a preview of what the player is choosing). m_Texture is the render texture the
// camera draws into; the picture is stretched to the rectangle, so give them one shape. A
// camera drawing into it draws in every frame the picture shows (it need not draw unseen).
// Without a texture it is a flat colour, like an Image without a sprite.
class RawImage : public Graphic {
 public:
  RenderTexture* m_Texture = nullptr;

  static void Describe(Schema<RawImage>& s);
  void OnEnable() override;
  void OnDisable() override;
  // The overlay texture that shows the picture (0 while disabled or without one).
  uint32_t OverlayTexture() const { return m_Slot; }

 protected:
  void BuildQuads(const Rect& rect, std::vector<UiQuad>& out, UiQuadStyle& style) override;
  bool InputsChanged() override;

 private:
  void ReleaseSlot();
  uint32_t m_Slot = 0;
  const RenderTexture* m_SlotTexture = nullptr;
};

}  // namespace Orvane::Engine
