#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"

namespace Orvane::Engine {

class Camera;
class RenderTexture;
class Runtime;

// Pixel layout of an overlay texture.
enum class OverlayTextureFormat : uint8_t {
  // Four channels, straight alpha (the renderer multiplies colours by alpha when it uploads).
  Rgba8 = 0,
  // One channel of signed distance, 0.5 on the edge (a Font's atlas).
  Distance8 = 1,
};

// The engine's 2D submission: textured quads drawn over the 3D scene (an interface's canvases)
// or placed in the world (read-outs over objects), with their colours, texture corners,
// distance-field text and clip rectangles. Whoever draws in 2D fills it when the renderer asks
// (OnSubmit), layer by layer; the renderer draws each layer's batches in one call each. A
// batch is a run of consecutive quads with one clip rectangle: a quad of any texture joins it
// as long as the batch has no other image texture and no other distance texture, since the
// overlay shader samples one of each.
//
// CPU data only: headless runs fill nothing (no renderer asks) but may still make textures.
// Each runtime has its own overlay; Current() is the current runtime's. Rows of a texture's
// pixels are stored top first; row 0 sits at v = 0.
class Overlay {
 public:
  enum class Space : uint8_t {
    // Pixels of the target, origin at the bottom-left, z ignored: drawn without depth over what
    // the cameras drew.
    Screen = 0,
    // World units: drawn by every camera that sees the layer's object layer, with its view,
    // hidden behind nearer scene objects but never hiding them.
    World = 1,
  };
  struct LayerDesc {
    Space m_Space = Space::Screen;
    // Screen layers: drawn at the end of this camera's pass, over its viewport, in target
    // pixels; null: after every camera, over the whole window.
    const Camera* m_Camera = nullptr;
    // World layers: the object layer the cameras' culling masks are checked against.
    int32_t m_ObjectLayer = 0;
    friend bool operator==(const LayerDesc&, const LayerDesc&) = default;
  };
  // Target pixels (x, y from the bottom-left); a negative width clips nothing.
  struct ClipRect {
    int32_t m_X = 0, m_Y = 0, m_Width = -1, m_Height = 0;
    bool Clips() const { return m_Width >= 0; }
    friend bool operator==(const ClipRect&, const ClipRect&) = default;
  };
  struct Vertex {
    Vector3 m_Position{0.0f};
    Vector2 m_Uv{0.0f};
    // RGBA, 8 bits each, red in the lowest byte (PackColor).
    uint32_t m_Color = 0xFFFFFFFFu;
    // Distance quads: the outline's colour and its width in distance units (0 for none, at
    // most 0.45; Font::SDF_SPREAD pixels of the atlas span 0.5).
    uint32_t m_OutlineColor = 0xFF000000u;
    float m_Outline = 0.0f;
    // Set by AddQuad from the texture: 0 flat colour, 1 image, 2 distance field.
    float m_Shading = 0.0f;
  };
  struct Batch {
    uint32_t m_FirstQuad = 0;
    uint32_t m_QuadCount = 0;
    // Textures sampled (0: none): the image and the distance field.
    uint32_t m_Image = 0;
    uint32_t m_Distance = 0;
    ClipRect m_Clip;
  };
  struct Layer {
    LayerDesc m_Desc;
    uint32_t m_FirstBatch = 0;
    uint32_t m_BatchCount = 0;
  };
  struct Texture {
    int32_t m_Width = 0, m_Height = 0;
    OverlayTextureFormat m_Format = OverlayTextureFormat::Rgba8;
    bool m_Mipmaps = false;
    std::vector<uint8_t> m_Pixels;
    // Grows with each change of the pixels; 0 for a slot that holds no texture.
    uint32_t m_Version = 0;
    // A slot that shows a camera's picture instead of pixels of its own (CreatePictureTexture).
    const RenderTexture* m_Picture = nullptr;
  };

  Overlay();
  static Overlay& Current();
  static Overlay& Of(Runtime& runtime);
  static uint32_t PackColor(const Color& color);

  // --- Textures: kept on the CPU, uploaded by the renderer when first drawn and after changes.
  // A texture of `width` x `height` pixels (rows top first); 0 with nothing made when the
  // pixels do not fill it.
  uint32_t CreateTexture(int width, int height, OverlayTextureFormat format, std::vector<uint8_t> pixels,
                         bool mipmaps = false);
  // A texture that shows what a camera last drew into `picture` (an image texture whose first
  // row is the picture's bottom one, as GL draws it); 0 for none. Its render texture must
  // outlive the slot. A camera drawing into it draws in every frame whose quads sample it.
  uint32_t CreatePictureTexture(const RenderTexture* picture);
  // New pixels (and size) for a texture; false for an unknown one or pixels that do not fit.
  bool UpdateTexture(uint32_t texture, int width, int height, const uint8_t* pixels);
  void DestroyTexture(uint32_t texture);
  // Null for 0 or a texture that was destroyed.
  const Texture* FindTexture(uint32_t texture) const;
  // Every slot, texture id - 1 at each index (destroyed ones with version 0).
  const std::vector<Texture>& Textures() const { return m_Textures; }
  // Whether a batch of this frame's samples a texture that shows `picture`.
  bool ShowsPicture(const RenderTexture* picture) const;

  // --- Submission, in draw order.
  // Raised by the renderer at the start of each frame it draws, once the last frame's quads
  // were cleared: submit this frame's here.
  Signal<>& OnSubmit() { return m_Submit; }
  // Drops every layer, batch and quad, keeping the room they took.
  void Clear();
  // Later quads go to a layer drawn as `layer` says (until the next BeginLayer); clipping
  // starts off. A layer drawn as the one before it continues that one, so its quads may share
  // the last batch (many world read-outs, several screen canvases, one call).
  void BeginLayer(const LayerDesc& layer);
  void SetClip(const ClipRect& clip) { m_Clip = clip; }
  // One quad, corners in order around it, sampling `texture` (0: flat colour; the corners' UVs
  // are then ignored). Before any BeginLayer, quads go to a screen layer over the window.
  void AddQuad(const Vertex (&corners)[4], uint32_t texture);

  const std::vector<Vertex>& Vertices() const { return m_Vertices; }
  const std::vector<Batch>& Batches() const { return m_Batches; }
  const std::vector<Layer>& Layers() const { return m_Layers; }
  size_t QuadCount() const { return m_Vertices.size() / 4; }

 private:
  Signal<> m_Submit;
  std::vector<Texture> m_Textures;
  std::vector<Vertex> m_Vertices;
  std::vector<Batch> m_Batches;
  std::vector<Layer> m_Layers;
  ClipRect m_Clip;
};

}  // namespace Orvane::Engine
