/*
 * Uploads a frame's 2D quads once and draws them in batches, clipped by scissor rectangles.
 * Prepare brings the texture slots in line with the overlay, then fills the vertex buffer and,
 * when needed, a longer index buffer; it has to run before the draw calls, which read the buffers
 * and the flag it sets. DrawForCamera and DrawOverWindow pick the layers that concern them, call
 * Begin once at the first such layer, and hand each layer to DrawLayer with a matrix. GL state
 * goes through the caller's GlState, and each of the two puts back part of what Begin changed.
 */
#include "engine/render/detail/OverlayPass.h"

#include <algorithm>
#include <cmath>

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
void Upload(GLuint id, const Overlay::Texture& t, std::vector<uint8_t>& scratch, GlState& gl) {
  gl.BindTextureToEdit(0, id);
  const bool distance = t.m_Format == OverlayTextureFormat::Distance8;
  const uint8_t* pixels = t.m_Pixels.data();
  // Distance images have one channel and no alpha to multiply by, so their bytes go up untouched
  // from the overlay's own memory.
  if (!distance) {
    scratch.resize(t.m_Pixels.size());
    for (size_t i = 0; i + 3 < t.m_Pixels.size(); i += 4) {
      const unsigned a = t.m_Pixels[i + 3];
      // Adding 127 before the division rounds to nearest: a colour of 200 at alpha 128 gives
      // (25600 + 127) / 255 = 100.
      for (size_t c = 0; c < 3; ++c) scratch[i + c] = static_cast<uint8_t>((t.m_Pixels[i + c] * a + 127) / 255);
      scratch[i + 3] = static_cast<uint8_t>(a);
    }
    pixels = scratch.data();
  }
  // Rows of one-byte pixels are packed tightly. At an alignment of 4, GL would take a row 5 pixels
  // wide to be 8 bytes long and read the image skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, distance ? 1 : 4);
  glTexImage2D(GL_TEXTURE_2D, 0, distance ? GL_R8 : GL_RGBA8, t.m_Width, t.m_Height, 0, distance ? GL_RED : GL_RGBA,
               GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // GL's default minifying filter needs mip levels, so a texture without them must be given a
  // plain filter to be complete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.m_Mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (t.m_Mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}
}  // namespace

// The vertex array records the attribute pointers and the index buffer here. Prepare later
// replaces only the buffers' contents, never their names, so nothing has to be pointed again.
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
  // Borrowed names belong to the texture cache and are left to it.
  for (GlTexture& t : m_Textures)
    if (t.id && !t.borrowed) glDeleteTextures(1, &t.id);
  glDeleteTextures(1, &m_White);
  glDeleteBuffers(1, &m_Vertices);
  glDeleteBuffers(1, &m_Indices);
  glDeleteVertexArrays(1, &m_Vao);
}

// Walks the slots and makes each match the overlay's entry: a picture borrows the cache's texture,
// a changed image is uploaded, and version 0 or a slot past the overlay's list gives its texture
// up.
void OverlayPass::SyncTextures(const Overlay& overlay, const std::function<uint32_t(const RenderTexture&)>& picture,
                               GlState& state) {
  const std::vector<Overlay::Texture>& textures = overlay.Textures();
  // The list only grows, so slots the overlay no longer has are still visited below and freed.
  if (m_Textures.size() < textures.size()) m_Textures.resize(textures.size());
  for (size_t i = 0; i < m_Textures.size(); ++i) {
    GlTexture& gl = m_Textures[i];
    const uint32_t version = i < textures.size() ? textures[i].m_Version : 0;
    // A picture's texture may be made again (a new size): looked up every frame.
    if (version != 0 && textures[i].m_Picture) {
      // The slot may have held an image of its own before it showed a picture; that texture would
      // leak once the borrowed name is written over it.
      if (!gl.borrowed && gl.id) glDeleteTextures(1, &gl.id);
      const uint32_t id = picture ? picture(*textures[i].m_Picture) : 0;
      // A camera's picture is opaque wherever it drew, whatever alpha its shaders wrote: the
      // overlay blends premultiplied, and a lower alpha would add the interface behind it.
      if (id && id != gl.id) {
        state.BindTextureToEdit(0, id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
      }
      gl.id = id;
      gl.version = version;
      gl.borrowed = true;
      continue;
    }
    if (gl.version == version) continue;
    // Forgets a borrowed name without deleting it, so the upload below makes a texture of the
    // slot's own instead of writing into the render texture.
    if (gl.borrowed) gl = {};
    if (version == 0) {
      if (gl.id) glDeleteTextures(1, &gl.id);
      gl = {};
      continue;
    }
    if (!gl.id) glGenTextures(1, &gl.id);
    Upload(gl.id, textures[i], m_UploadScratch, state);
    gl.version = version;
  }
}

// Slots are numbered from 1 in the batches: 3 reads m_Textures[2]. Number 0, a number past the
// list and a slot without a texture give the white one.
uint32_t OverlayPass::GlId(uint32_t texture) const {
  if (texture == 0 || texture > m_Textures.size() || !m_Textures[texture - 1].id) return m_White;
  return m_Textures[texture - 1].id;
}

void OverlayPass::Prepare(const Overlay& overlay, GlState& gl,
                          const std::function<uint32_t(const RenderTexture&)>& picture) {
  m_HasQuads = !overlay.Vertices().empty();
  // Runs even when the frame has no quads, so textures the overlay dropped are still freed.
  Gl::Driver([&] { SyncTextures(overlay, picture, gl); });
  if (!m_HasQuads) return;
  const size_t quads = overlay.QuadCount();
  // The index buffer upload below goes to whichever vertex array is bound, so this one has to be
  // bound first.
  gl.BindVertexArray(m_Vao);
  if (quads > m_IndexQuads) {
    // The same six indices per quad for every frame: rebuilt only when the frame has more quads.
    m_IndexQuads = std::max(quads, std::max<size_t>(RESERVED_QUADS, 2 * m_IndexQuads));
    m_IndexData.clear();
    // Corners 0, 1, 2 and 0, 2, 3 of each quad: quad 1 gets 4, 5, 6, 4, 6, 7.
    for (uint32_t q = 0; q < m_IndexQuads; ++q)
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m_IndexData.push_back(4 * q + k);
    Gl::Driver([&] {
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_IndexData.size() * sizeof(uint32_t)),
                   m_IndexData.data(), GL_STATIC_DRAW);
    });
  }
  gl.BindArrayBuffer(m_Vertices);
  const size_t bytes = overlay.Vertices().size() * sizeof(Overlay::Vertex);
  Gl::Driver([&] {
    // Storage at least doubles when it falls short, which keeps reallocations rare as the
    // interface grows. With 1000 bytes held, a need of 1200 makes room for 2000.
    if (bytes > m_VertexBytes) {
      m_VertexBytes = std::max(bytes, 2 * m_VertexBytes);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_VertexBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), overlay.Vertices().data());
  });
  gl.Stats().m_OverlayQuads = static_cast<int32_t>(quads);
}

// Sets the state shared by all layers. On false the shader is not available, no state was touched,
// and the caller must skip drawing.
bool OverlayPass::Begin(GlState& gl) {
  ShaderProgram* program = nullptr;
  Gl::Driver([&] { program = m_Shaders.Get("Overlay"); });
  if (!program) return false;
  gl.UseProgram(program->Id());
  // Uniforms belong to the program and are written to the one in use, so this needs the UseProgram
  // above and then holds for later frames.
  if (!m_ProgramReady) {
    m_ProgramReady = true;
    m_MatrixLocation = program->Location("u_Matrix");
    glUniform1i(program->Location("u_Image"), 0);
    glUniform1i(program->Location("u_Distance"), 1);
  }
  gl.BindVertexArray(m_Vao);
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_BLEND);
  // The overlay shader writes colours multiplied by alpha.
  gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl.DepthMask(GL_FALSE);
  return true;
}

// Needs Begin to have run and the scissor test to be on. The rectangle is the viewport in target
// pixels; batches are drawn in list order, which decides what lies on top within a screen layer.
void OverlayPass::DrawLayer(const Overlay& overlay, const Overlay::Layer& layer, const Matrix4& matrix, int x, int y,
                            int width, int height, float pixelScale, GlState& gl) {
  RenderStats& stats = gl.Stats();
  if (layer.m_BatchCount == 0) return;
  glUniformMatrix4fv(m_MatrixLocation, 1, GL_FALSE, &matrix[0][0]);
  // World layers are hidden by nearer geometry already drawn, but write no depth themselves, since
  // Begin turned depth writes off.
  if (layer.m_Desc.m_Space == Overlay::Space::World)
    gl.Enable(GL_DEPTH_TEST);
  else
    gl.Disable(GL_DEPTH_TEST);
  gl.Scissor(x, y, width, height);
  for (uint32_t b = layer.m_FirstBatch; b < layer.m_FirstBatch + layer.m_BatchCount; ++b) {
    const Overlay::Batch& batch = overlay.Batches()[b];
    if (batch.m_QuadCount == 0) continue;
    Overlay::ClipRect want{x, y, width, height};
    if (batch.m_Clip.Clips()) {
      // Clip rectangles are in the pixels the interface was laid out in.
      const auto at = [pixelScale](int32_t v, bool up) {
        const float scaled = static_cast<float>(v) * pixelScale;
        return static_cast<int>(up ? std::ceil(scaled) : std::floor(scaled));
      };
      const Overlay::ClipRect& c = batch.m_Clip;
      // Edges are rounded outward, so a pixel the rectangle covers only partly is still drawn. At
      // a scale of 0.5, x 5 and width 10 give floor(2.5) = 2 and ceil(7.5) = 8, six pixels; the
      // result is then cut to the viewport.
      const int x0 = std::max(x, at(c.m_X, false)), y0 = std::max(y, at(c.m_Y, false));
      const int x1 = std::min(x + width, at(c.m_X + c.m_Width, true));
      const int y1 = std::min(y + height, at(c.m_Y + c.m_Height, true));
      // Nothing is left to draw, and GL rejects a scissor rectangle of negative size.
      if (x1 <= x0 || y1 <= y0) continue;
      want = {x0, y0, x1 - x0, y1 - y0};
    }
    gl.Scissor(want.m_X, want.m_Y, want.m_Width, want.m_Height);
    // A batch that samples no image keeps whatever is bound: its quads never read it.
    if (batch.m_Image) gl.BindTexture(0, GlId(batch.m_Image));
    if (batch.m_Distance) gl.BindTexture(1, GlId(batch.m_Distance));
    // GL takes a byte offset into the index buffer: the batch starting at quad 10 begins at 10 * 6
    // * 4 = 240.
    const auto offset = reinterpret_cast<const void*>(static_cast<size_t>(batch.m_FirstQuad) * 6 * sizeof(uint32_t));
    Gl::Driver(
        [&] { glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.m_QuadCount * 6), GL_UNSIGNED_INT, offset); });
    ++stats.m_DrawCalls;
    ++stats.m_OverlayDrawCalls;
  }
  // Undoes the last batch's clip, which would otherwise cut whatever is drawn next with the
  // scissor test on.
  gl.Scissor(x, y, width, height);
}

// Expects the camera's framebuffer, viewport and scissor test to be set already. Blending and
// depth writes stay as Begin left them, for the camera's pass to put back.
void OverlayPass::DrawForCamera(const Overlay& overlay, const CameraView& view, int x, int y, int width, int height,
                                float pixelScale, GlState& gl) {
  if (!m_HasQuads) return;
  bool begun = false;
  for (const Overlay::Layer& layer : overlay.Layers()) {
    const bool world = layer.m_Desc.m_Space == Overlay::Space::World;
    if (world ? !view.camera->SeesLayer(layer.m_Desc.m_ObjectLayer) : layer.m_Desc.m_Camera != view.camera) continue;
    // Begin waits for the first layer this camera shows, so a camera without any costs no state
    // changes.
    if (!begun && !(begun = Begin(gl))) return;
    // Screen layers' quads are in the pixels the interface was laid out in.
    const float s = 1.0f / pixelScale;
    // Screen layers keep their layout units on a smaller target: at a pixel scale of 0.5, a
    // viewport 400 pixels wide spans 800 layout pixels.
    const Matrix4 matrix =
        world ? view.viewProjection
              : glm::ortho(x * s, (x + width) * s, y * s, (y + height) * s, -SCREEN_DEPTH_RANGE, SCREEN_DEPTH_RANGE);
    DrawLayer(overlay, layer, matrix, x, y, width, height, pixelScale, gl);
  }
  // The last layer may have been a screen layer, which turns the depth test off.
  if (begun) gl.Enable(GL_DEPTH_TEST);
}

void OverlayPass::DrawOverWindow(const Overlay& overlay, int width, int height, GlState& gl) {
  if (!m_HasQuads) return;
  bool begun = false;
  const Matrix4 matrix = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height),
                                    -SCREEN_DEPTH_RANGE, SCREEN_DEPTH_RANGE);
  for (const Overlay::Layer& layer : overlay.Layers()) {
    // Screen layers bound to a camera were already offered to it in DrawForCamera.
    if (layer.m_Desc.m_Space != Overlay::Space::Screen || layer.m_Desc.m_Camera) continue;
    if (!begun) {
      if (!Begin(gl)) return;
      begun = true;
      // The viewport is still that of whatever drew last, and cameras leave the scissor test off,
      // while DrawLayer clips with it.
      gl.Viewport(0, 0, width, height);
      gl.Enable(GL_SCISSOR_TEST);
    }
    DrawLayer(overlay, layer, matrix, 0, 0, width, height, 1.0f, gl);
  }
  if (!begun) return;
  // Leaves opaque drawing state behind, with depth writes on, since a depth clear obeys the write
  // mask.
  gl.Disable(GL_BLEND);
  gl.Disable(GL_SCISSOR_TEST);
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthMask(GL_TRUE);
}

}  // namespace Orvane::Engine::detail
