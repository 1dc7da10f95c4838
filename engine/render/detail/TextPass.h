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

// Draws every TextLabel a camera sees, farthest first, in one call: both faces come from the
// runtime's FontLibrary, on its one atlas. A face that cannot be read leaves its labels out.
class TextPass {
 public:
  explicit TextPass(ShaderLibrary& shaders);
  ~TextPass();
  TextPass(const TextPass&) = delete;
  TextPass& operator=(const TextPass&) = delete;

  void Draw(const CameraView& view, GlState& gl);

 private:
  // The shared atlas's GL copy, brought up to date.
  void Upload(const Font& font, GlState& gl);

  struct Vertex {
    float position[3];
    float uv[2];
    uint8_t color[4];
    uint8_t outlineColor[4];
    float outline;
  };
  ShaderLibrary& m_Shaders;
  uint32_t m_Atlas = 0;
  uint64_t m_Uploaded = 0;
  const FontAtlas* m_UploadedAtlas = nullptr;
  uint32_t m_Vao = 0, m_Buffer = 0;
  size_t m_BufferBytes = 0;
  // What one camera's labels need, kept from frame to frame.
  std::vector<TextLabel*> m_Visible;
  std::vector<float> m_Depths;
  std::vector<uint32_t> m_Order;
  std::vector<Font::Quad> m_Quads;
  // Each visible label laid out: its index and its first quad (m_Quads).
  std::vector<std::pair<uint32_t, size_t>> m_Ranges;
  std::vector<Vertex> m_Vertices;
};

}  // namespace Orvane::Engine::detail
