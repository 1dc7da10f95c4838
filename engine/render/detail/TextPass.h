#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/detail/CameraView.h"

namespace Orvane::Engine {
class TextLabel;
}

namespace Orvane::Engine::detail {

class GlState;
class ShaderLibrary;

// Draws every TextLabel a camera sees, farthest first, one call per font. The fonts and their
// atlases load on the first label drawn; a font that cannot be read is logged once and its
// labels are skipped.
class TextPass {
 public:
  TextPass(ShaderLibrary& shaders, std::filesystem::path regular, std::filesystem::path bold);
  ~TextPass();
  TextPass(const TextPass&) = delete;
  TextPass& operator=(const TextPass&) = delete;

  void Draw(const CameraView& view, GlState& gl);

 private:
  struct FontSlot {
    std::filesystem::path path;
    std::unique_ptr<Font> font;
    uint32_t atlas = 0;
    uint64_t uploaded = 0;
    bool tried = false;
  };
  FontSlot* Ready(bool bold, GlState& gl);
  void Upload(FontSlot& slot, GlState& gl);

  struct Vertex {
    float position[3];
    float uv[2];
    uint8_t color[4];
    uint8_t outlineColor[4];
    float outline;
  };
  ShaderLibrary& m_Shaders;
  FontSlot m_Fonts[2];
  uint32_t m_Vao = 0, m_Buffer = 0;
  size_t m_BufferBytes = 0;
  // What one camera's labels need, kept from frame to frame.
  std::vector<TextLabel*> m_Visible;
  std::vector<float> m_Depths;
  std::vector<uint32_t> m_Order;
  std::vector<Font::Quad> m_Quads;
  std::vector<std::pair<uint32_t, size_t>> m_Ranges;
  std::vector<Vertex> m_Vertices;
};

}  // namespace Orvane::Engine::detail
