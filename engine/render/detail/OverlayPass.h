#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/Overlay.h"
#include "engine/render/detail/CameraView.h"

namespace Orvane::Engine::detail {

class GlState;
class ShaderLibrary;

// Draws the overlay's layers: Prepare() uploads the frame's quads and any texture that changed,
// once, before the cameras draw; each camera then draws the world layers it sees and the screen
// layers bound to it; the screen layers bound to no camera go over the window at the end. One
// draw call per batch, through a shared index buffer of quads.
class OverlayPass {
 public:
  explicit OverlayPass(ShaderLibrary& shaders);
  ~OverlayPass();
  OverlayPass(const OverlayPass&) = delete;
  OverlayPass& operator=(const OverlayPass&) = delete;

  // `picture` gives the GL texture of a camera's picture (a render texture) that a slot shows.
  void Prepare(const Overlay& overlay, GlState& gl, const std::function<uint32_t(const RenderTexture&)>& picture = {});
  // Inside a camera's pass: its viewport in target pixels.
  // The target's pixels per pixel of the size its interface is laid out for: `pixelScale` (below
  // 1 on a picture drawn smaller).
  void DrawForCamera(const Overlay& overlay, const CameraView& view, int x, int y, int width, int height,
                     float pixelScale, GlState& gl);
  // After every camera, over the window's whole target.
  void DrawOverWindow(const Overlay& overlay, int width, int height, GlState& gl);

 private:
  struct GlTexture {
    uint32_t id = 0;
    uint32_t version = 0;
    // The picture of a render texture: the texture cache owns it.
    bool borrowed = false;
  };
  bool Begin(GlState& gl);
  void DrawLayer(const Overlay& overlay, const Overlay::Layer& layer, const Matrix4& matrix, int x, int y, int width,
                 int height, float pixelScale, GlState& gl);
  void SyncTextures(const Overlay& overlay, const std::function<uint32_t(const RenderTexture&)>& picture,
                    GlState& state);
  uint32_t GlId(uint32_t texture) const;

  ShaderLibrary& m_Shaders;
  uint32_t m_Vao = 0, m_Vertices = 0, m_Indices = 0;
  size_t m_VertexBytes = 0;
  size_t m_IndexQuads = 0;
  uint32_t m_White = 0;
  int32_t m_MatrixLocation = -1;
  bool m_ProgramReady = false;
  bool m_HasQuads = false;
  std::vector<GlTexture> m_Textures;
  std::vector<uint32_t> m_IndexData;
  std::vector<uint8_t> m_UploadScratch;
};

}  // namespace Orvane::Engine::detail
