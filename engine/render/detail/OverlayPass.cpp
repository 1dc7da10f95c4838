#include "engine/render/detail/OverlayPass.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/detail/Gl.h"
#include "engine/render/detail/ShaderLibrary.h"

namespace Orvane::Engine::detail {

namespace {
// Room made at the start for the quads of one frame.
constexpr size_t RESERVED_QUADS = 4096;
// Screen layers ignore depth; z only needs to stay inside the clip volume.
constexpr float SCREEN_DEPTH_RANGE = 100000.0f;

// Images go up with their colours multiplied by alpha: filtering and smaller mip levels then
// blend a sprite's edge toward transparent, never toward the black of its empty pixels.
void Upload(GLuint id, const Overlay::Texture& t, std::vector<uint8_t>& scratch) {
  glBindTexture(GL_TEXTURE_2D, id);
  const bool distance = t.m_Format == OverlayTextureFormat::Distance8;
  const uint8_t* pixels = t.m_Pixels.data();
  if (!distance) {
    scratch.resize(t.m_Pixels.size());
    for (size_t i = 0; i + 3 < t.m_Pixels.size(); i += 4) {
      const unsigned a = t.m_Pixels[i + 3];
      for (size_t c = 0; c < 3; ++c) scratch[i + c] = static_cast<uint8_t>((t.m_Pixels[i + c] * a + 127) / 255);
      scratch[i + 3] = static_cast<uint8_t>(a);
    }
    pixels = scratch.data();
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, distance ? 1 : 4);
  glTexImage2D(GL_TEXTURE_2D, 0, distance ? GL_R8 : GL_RGBA8, t.m_Width, t.m_Height, 0, distance ? GL_RED : GL_RGBA,
               GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.m_Mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (t.m_Mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}
}  // namespace

OverlayPass::OverlayPass(ShaderLibrary& shaders) : m_Shaders(shaders) {
  m_IndexData.reserve(6 * RESERVED_QUADS);
  glGenVertexArrays(1, &m_Vao);
  glGenBuffers(1, &m_Vertices);
  glGenBuffers(1, &m_Indices);
  glBindVertexArray(m_Vao);
  glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Indices);
  using V = Overlay::Vertex;
  const auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), at(offsetof(V, m_Position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), at(offsetof(V, m_Uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V), at(offsetof(V, m_Color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V), at(offsetof(V, m_OutlineColor)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, sizeof(V), at(offsetof(V, m_Outline)));
  glBindVertexArray(0);
  // Texture units nothing was given to read white, as the renderer's materials do.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &m_White);
  glBindTexture(GL_TEXTURE_2D, m_White);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

OverlayPass::~OverlayPass() {
  for (GlTexture& t : m_Textures)
    if (t.id && !t.borrowed) glDeleteTextures(1, &t.id);
  glDeleteTextures(1, &m_White);
  glDeleteBuffers(1, &m_Vertices);
  glDeleteBuffers(1, &m_Indices);
  glDeleteVertexArrays(1, &m_Vao);
}

void OverlayPass::SyncTextures(const Overlay& overlay, const std::function<uint32_t(const RenderTexture&)>& picture) {
  const std::vector<Overlay::Texture>& textures = overlay.Textures();
  if (m_Textures.size() < textures.size()) m_Textures.resize(textures.size());
  for (size_t i = 0; i < m_Textures.size(); ++i) {
    GlTexture& gl = m_Textures[i];
    const uint32_t version = i < textures.size() ? textures[i].m_Version : 0;
    // A picture's texture may be made again (a new size): looked up every frame.
    if (version != 0 && textures[i].m_Picture) {
      if (!gl.borrowed && gl.id) glDeleteTextures(1, &gl.id);
      const uint32_t id = picture ? picture(*textures[i].m_Picture) : 0;
      // A camera's picture is opaque wherever it drew, whatever alpha its shaders wrote: the
      // overlay blends premultiplied, and a lower alpha would add the interface behind it.
      if (id && id != gl.id) {
        glBindTexture(GL_TEXTURE_2D, id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
        glBindTexture(GL_TEXTURE_2D, 0);
      }
      gl.id = id;
      gl.version = version;
      gl.borrowed = true;
      continue;
    }
    if (gl.version == version) continue;
    if (gl.borrowed) gl = {};
    if (version == 0) {
      if (gl.id) glDeleteTextures(1, &gl.id);
      gl = {};
      continue;
    }
    if (!gl.id) glGenTextures(1, &gl.id);
    Upload(gl.id, textures[i], m_UploadScratch);
    gl.version = version;
  }
}

uint32_t OverlayPass::GlId(uint32_t texture) const {
  if (texture == 0 || texture > m_Textures.size() || !m_Textures[texture - 1].id) return m_White;
  return m_Textures[texture - 1].id;
}

void OverlayPass::Prepare(const Overlay& overlay, RenderStats& stats,
                          const std::function<uint32_t(const RenderTexture&)>& picture) {
  m_HasQuads = !overlay.Vertices().empty();
  Gl::Driver([&] { SyncTextures(overlay, picture); });
  if (!m_HasQuads) return;
  const size_t quads = overlay.QuadCount();
  Gl::BindVertexArray(stats, m_Vao);
  if (quads > m_IndexQuads) {
    // The same six indices per quad for every frame: rebuilt only when the frame has more quads.
    m_IndexQuads = std::max(quads, std::max<size_t>(RESERVED_QUADS, 2 * m_IndexQuads));
    m_IndexData.clear();
    for (uint32_t q = 0; q < m_IndexQuads; ++q)
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m_IndexData.push_back(4 * q + k);
    Gl::Driver([&] {
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_IndexData.size() * sizeof(uint32_t)),
                   m_IndexData.data(), GL_STATIC_DRAW);
    });
  }
  Gl::BindBuffer(stats, GL_ARRAY_BUFFER, m_Vertices);
  const size_t bytes = overlay.Vertices().size() * sizeof(Overlay::Vertex);
  Gl::Driver([&] {
    if (bytes > m_VertexBytes) {
      m_VertexBytes = std::max(bytes, 2 * m_VertexBytes);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_VertexBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), overlay.Vertices().data());
  });
  Gl::BindVertexArray(stats, 0);
  stats.m_OverlayQuads = static_cast<int32_t>(quads);
}

bool OverlayPass::Begin(RenderStats& stats) {
  ShaderProgram* program = nullptr;
  Gl::Driver([&] { program = m_Shaders.Get("Overlay"); });
  if (!program) return false;
  Gl::UseProgram(stats, program->Id());
  if (!m_ProgramReady) {
    m_ProgramReady = true;
    m_MatrixLocation = program->Location("u_Matrix");
    glUniform1i(program->Location("u_Image"), 0);
    glUniform1i(program->Location("u_Distance"), 1);
  }
  Gl::BindVertexArray(stats, m_Vao);
  Gl::Disable(stats, GL_CULL_FACE);
  Gl::Enable(stats, GL_BLEND);
  // The overlay shader writes colours multiplied by alpha.
  Gl::BlendFunc(stats, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  Gl::DepthMask(stats, GL_FALSE);
  return true;
}

void OverlayPass::DrawLayer(const Overlay& overlay, const Overlay::Layer& layer, const Matrix4& matrix, int x, int y,
                            int width, int height, RenderStats& stats) {
  if (layer.m_BatchCount == 0) return;
  glUniformMatrix4fv(m_MatrixLocation, 1, GL_FALSE, &matrix[0][0]);
  if (layer.m_Desc.m_Space == Overlay::Space::World)
    Gl::Enable(stats, GL_DEPTH_TEST);
  else
    Gl::Disable(stats, GL_DEPTH_TEST);
  uint32_t boundImage = UINT32_MAX, boundDistance = UINT32_MAX;
  Overlay::ClipRect scissor{x, y, width, height};
  Gl::Scissor(stats, x, y, width, height);
  for (uint32_t b = layer.m_FirstBatch; b < layer.m_FirstBatch + layer.m_BatchCount; ++b) {
    const Overlay::Batch& batch = overlay.Batches()[b];
    if (batch.m_QuadCount == 0) continue;
    Overlay::ClipRect want{x, y, width, height};
    if (batch.m_Clip.Clips()) {
      const int x0 = std::max(x, batch.m_Clip.m_X), y0 = std::max(y, batch.m_Clip.m_Y);
      const int x1 = std::min(x + width, batch.m_Clip.m_X + batch.m_Clip.m_Width);
      const int y1 = std::min(y + height, batch.m_Clip.m_Y + batch.m_Clip.m_Height);
      if (x1 <= x0 || y1 <= y0) continue;
      want = {x0, y0, x1 - x0, y1 - y0};
    }
    if (!(want == scissor)) {
      scissor = want;
      Gl::Scissor(stats, want.m_X, want.m_Y, want.m_Width, want.m_Height);
    }
    // A batch that samples no image keeps whatever is bound: its quads never read it.
    if (batch.m_Image && batch.m_Image != boundImage) {
      boundImage = batch.m_Image;
      Gl::BindTexture(stats, GL_TEXTURE0, GlId(batch.m_Image));
    } else if (boundImage == UINT32_MAX) {
      boundImage = 0;
      Gl::BindTexture(stats, GL_TEXTURE0, m_White);
    }
    if (batch.m_Distance && batch.m_Distance != boundDistance) {
      boundDistance = batch.m_Distance;
      Gl::BindTexture(stats, GL_TEXTURE1, GlId(batch.m_Distance));
    } else if (boundDistance == UINT32_MAX) {
      boundDistance = 0;
      Gl::BindTexture(stats, GL_TEXTURE1, m_White);
    }
    const auto offset = reinterpret_cast<const void*>(static_cast<size_t>(batch.m_FirstQuad) * 6 * sizeof(uint32_t));
    Gl::Driver(
        [&] { glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.m_QuadCount * 6), GL_UNSIGNED_INT, offset); });
    ++stats.m_DrawCalls;
    ++stats.m_OverlayDrawCalls;
  }
  glActiveTexture(GL_TEXTURE0);
  if (!(scissor == Overlay::ClipRect{x, y, width, height})) Gl::Scissor(stats, x, y, width, height);
}

void OverlayPass::DrawForCamera(const Overlay& overlay, const CameraView& view, int x, int y, int width, int height,
                                RenderStats& stats) {
  if (!m_HasQuads) return;
  bool begun = false;
  for (const Overlay::Layer& layer : overlay.Layers()) {
    const bool world = layer.m_Desc.m_Space == Overlay::Space::World;
    if (world ? !view.camera->SeesLayer(layer.m_Desc.m_ObjectLayer) : layer.m_Desc.m_Camera != view.camera) continue;
    if (!begun && !(begun = Begin(stats))) return;
    const Matrix4 matrix = world
                               ? view.viewProjection
                               : glm::ortho(static_cast<float>(x), static_cast<float>(x + width), static_cast<float>(y),
                                            static_cast<float>(y + height), -SCREEN_DEPTH_RANGE, SCREEN_DEPTH_RANGE);
    DrawLayer(overlay, layer, matrix, x, y, width, height, stats);
  }
  if (begun) Gl::Enable(stats, GL_DEPTH_TEST);
}

void OverlayPass::DrawOverWindow(const Overlay& overlay, int width, int height, RenderStats& stats) {
  if (!m_HasQuads) return;
  bool begun = false;
  const Matrix4 matrix = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height),
                                    -SCREEN_DEPTH_RANGE, SCREEN_DEPTH_RANGE);
  for (const Overlay::Layer& layer : overlay.Layers()) {
    if (layer.m_Desc.m_Space != Overlay::Space::Screen || layer.m_Desc.m_Camera) continue;
    if (!begun) {
      if (!Begin(stats)) return;
      begun = true;
      Gl::Viewport(stats, 0, 0, width, height);
      Gl::Enable(stats, GL_SCISSOR_TEST);
    }
    DrawLayer(overlay, layer, matrix, 0, 0, width, height, stats);
  }
  if (!begun) return;
  Gl::Disable(stats, GL_BLEND);
  Gl::Disable(stats, GL_SCISSOR_TEST);
  Gl::Enable(stats, GL_DEPTH_TEST);
  Gl::DepthMask(stats, GL_TRUE);
  Gl::BindVertexArray(stats, 0);
  Gl::UseProgram(stats, 0);
}

}  // namespace Orvane::Engine::detail
