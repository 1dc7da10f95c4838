/*
 * Draws the text labels one camera sees as textured quads built on the CPU each time. Draw filters
 * the labels, sorts them by depth, has the fonts lay out their glyphs, turns the quads into
 * world-space triangles and streams them into one vertex buffer, drawn in at most two calls:
 * depth-tested labels, then those on top. The order of the steps matters: layout can change the
 * atlas, so texture coordinates and the atlas upload come after it. The member vectors are scratch
 * space, cleared and refilled so their memory is reused.
 */
#include "engine/render/detail/TextPass.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLabel.h"
#include "engine/render/detail/Gl.h"
#include "engine/render/detail/ShaderLibrary.h"

namespace Orvane::Engine::detail {

namespace {
// Room made at the start for the glyphs one camera's labels show.
constexpr size_t RESERVED_GLYPHS = 2048;
constexpr size_t RESERVED_LABELS = 256;

void PackColor(const Color& c, uint8_t out[4]) {
  const float channels[4] = {c.r, c.g, c.b, c.a};
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(std::lround(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f));
}
}  // namespace

TextPass::TextPass(ShaderLibrary& shaders) : m_Shaders(shaders) {
  m_Visible.reserve(RESERVED_LABELS);
  m_Depths.reserve(RESERVED_LABELS);
  m_Order.reserve(RESERVED_LABELS);
  m_Ranges.reserve(RESERVED_LABELS);
  m_Quads.reserve(RESERVED_GLYPHS);
  // Six vertices a glyph: two triangles without an index buffer.
  m_Vertices.reserve(6 * RESERVED_GLYPHS);
  glGenVertexArrays(1, &m_Vao);
  glGenBuffers(1, &m_Buffer);
  glBindVertexArray(m_Vao);
  // Each attribute pointer records the buffer bound at the time, so m_Buffer has to be bound
  // before these calls. The offsets follow Vertex; a change to that struct needs one here too.
  glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE makes the bytes 0 to 255 arrive in the shader as 0 to 1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, outlineColor)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, outline)));
  glBindVertexArray(0);
  // Only the sampling state is set here; the texture gets its storage from the first Upload.
  glGenTextures(1, &m_Atlas);
  glBindTexture(GL_TEXTURE_2D, m_Atlas);
  // Distances interpolate well, so plain linear filtering keeps edges sharp at every size.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

TextPass::~TextPass() {
  glDeleteTextures(1, &m_Atlas);
  glDeleteBuffers(1, &m_Buffer);
  glDeleteVertexArrays(1, &m_Vao);
}

// Sends the whole atlas again when either the atlas object or its version differs from the last
// upload. Both are compared because another atlas could carry the same version number.
void TextPass::Upload(const Font& font, GlState& gl) {
  const FontAtlas* atlas = font.SharedAtlas().get();
  if (atlas == m_UploadedAtlas && m_Uploaded == font.AtlasVersion()) return;
  m_UploadedAtlas = atlas;
  m_Uploaded = font.AtlasVersion();
  gl.BindTextureToEdit(0, m_Atlas);
  // The atlas has one byte a texel and its rows have no padding; with GL's default alignment of 4,
  // a width not divisible by 4 would be read skewed. The default is put back afterwards.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.AtlasWidth(), font.AtlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
               font.Atlas().data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void TextPass::Draw(const CameraView& view, GlState& gl) {
  RenderStats& stats = gl.Stats();
  const std::vector<TextLabel*>& labels = TextLabel::AllEnabled();
  if (labels.empty()) return;
  ShaderProgram* program = nullptr;
  Gl::Driver([&] { program = m_Shaders.Get("Text"); });
  if (!program) return;
  FontLibrary& fonts = FontLibrary::Current();
  // Indexed by a label's bold flag: 0 for the regular face, 1 for the bold one.
  Font* faces[2] = {fonts.Get(false), fonts.Get(true)};

  m_Visible.clear();
  m_Depths.clear();
  for (TextLabel* label : labels) {
    if (label->m_Text.empty() || label->m_Fade <= 0.0f || !faces[label->m_Bold ? 1 : 0] ||
        !view.camera->SeesLayer(label->GetSceneObject().Layer()))
      continue;
    const float depth = view.Depth(label->GetTransform().Position());
    // Not in front of the camera.
    if (depth <= 0.0f) continue;
    m_Visible.push_back(label);
    m_Depths.push_back(depth);
  }
  if (m_Visible.empty()) return;
  // Sorting indices rather than the labels keeps m_Visible and m_Depths in step with each other.
  m_Order.resize(m_Visible.size());
  std::iota(m_Order.begin(), m_Order.end(), 0u);
  // Farthest first, those drawn on top after all the others.
  std::sort(m_Order.begin(), m_Order.end(), [&](uint32_t a, uint32_t b) {
    // When just one of the two is on top, a goes first only if b is that one.
    if (m_Visible[a]->m_OnTop != m_Visible[b]->m_OnTop) return m_Visible[b]->m_OnTop;
    return m_Depths[a] > m_Depths[b];
  });

  // Every label is laid out before any vertex is made: a new glyph may grow the atlas, which
  // moves every glyph's texture coordinates.
  m_Quads.clear();
  m_Ranges.clear();
  for (uint32_t index : m_Order) {
    const TextLabel& label = *m_Visible[index];
    const size_t first = m_Quads.size();
    faces[label.m_Bold ? 1 : 0]->Layout(label.m_Text, label.m_Alignment, m_Quads);
    // Only the start is stored, as a label's quads end where the next one's begin. Starts 0, 5, 5
    // with 9 quads in all mean 0 to 5, none, and 5 to 9.
    m_Ranges.emplace_back(index, first);
  }
  if (m_Quads.empty()) return;
  // Either face will do, since they share one atlas. At least one is present, or no label would
  // have passed the filter above.
  const Font& any = faces[0] ? *faces[0] : *faces[1];
  const Vector2 atlasSize(any.AtlasWidth(), any.AtlasHeight());
  m_Vertices.clear();
  // SIZE_MAX stands for no on-top label met yet; the sort puts those last, so one index is enough
  // to split the vertices.
  size_t onTopFrom = SIZE_MAX;
  for (size_t r = 0; r < m_Ranges.size(); ++r) {
    const TextLabel& label = *m_Visible[m_Ranges[r].first];
    const Font& font = *faces[label.m_Bold ? 1 : 0];
    if (label.m_OnTop && onTopFrom == SIZE_MAX) onTopFrom = m_Vertices.size();
    const size_t end = r + 1 < m_Ranges.size() ? m_Ranges[r + 1].second : m_Quads.size();
    const Transform& t = label.GetTransform();
    const Vector3 scale = t.LossyScale();
    // The quads are in units of the font size, so these axes carry both size and scale. A label
    // facing the camera borrows the camera's axes but keeps its own scale.
    const Vector3 right = (label.m_FaceCamera ? view.right : t.Right()) * (label.m_FontSize * scale.x);
    const Vector3 up = (label.m_FaceCamera ? view.up : t.Up()) * (label.m_FontSize * scale.y);
    const Vector3 origin = t.Position();
    Vertex v{};
    const float fade = std::min(label.m_Fade, 1.0f);
    PackColor(Color(label.m_Color.r, label.m_Color.g, label.m_Color.b, label.m_Color.a * fade), v.color);
    PackColor(
        Color(label.m_OutlineColor.r, label.m_OutlineColor.g, label.m_OutlineColor.b, label.m_OutlineColor.a * fade),
        v.outlineColor);
    // The atlas stores 128 / SDF_SPREAD levels per pixel at the base size.
    const float outlinePixels = label.m_OutlineWidth * font.LineHeight();
    // Turns the outline from atlas pixels into the 0 to 1 range a sampled texel has. If the spread
    // were 8, a pixel would be 16 levels, and 2 pixels 32 / 255, about 0.125. The cap keeps it
    // under half the range.
    v.outline = std::min(0.45f, outlinePixels * (128.0f / Font::SDF_SPREAD) / 255.0f);
    for (size_t k = m_Ranges[r].second; k < end; ++k) {
      const Font::Quad& q = m_Quads[k];
      const Vector2 uvMin = q.uvMin / atlasSize, uvMax = q.uvMax / atlasSize;
      const Vector2 corners[4] = {{q.min.x, q.min.y}, {q.max.x, q.min.y}, {q.max.x, q.max.y}, {q.min.x, q.max.y}};
      const Vector2 uvs[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
      Vertex quad[4];
      for (int c = 0; c < 4; ++c) {
        // Colours and outline are the same for the whole label; only position and texture
        // coordinates differ by corner.
        quad[c] = v;
        const Vector3 p = origin + right * corners[c].x + up * corners[c].y;
        quad[c].position[0] = p.x, quad[c].position[1] = p.y, quad[c].position[2] = p.z;
        quad[c].uv[0] = uvs[c].x, quad[c].uv[1] = uvs[c].y;
      }
      // Two triangles sharing the diagonal from corner 0 to corner 2.
      for (int c : {0, 1, 2, 0, 2, 3}) m_Vertices.push_back(quad[c]);
    }
    ++stats.m_TextLabels;
  }
  gl.UseProgram(program->Id());
  gl.BindVertexArray(m_Vao);
  // After layout, so that glyphs just added are in the texture before it is drawn from.
  Gl::Driver([&] { Upload(any, gl); });
  gl.BindArrayBuffer(m_Buffer);
  const size_t bytes = m_Vertices.size() * sizeof(Vertex);
  // Grown when needed and rewritten in place, as the renderer's other streams are.
  Gl::Driver([&] {
    if (bytes > m_BufferBytes) {
      // At least doubles, so slowly growing text does not reallocate each frame: from 1000 bytes,
      // a need of 1100 gives 2000 and a need of 5000 gives 5000.
      m_BufferBytes = std::max(bytes, 2 * m_BufferBytes);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_BufferBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_Vertices.data());
  });
  gl.BindTexture(0, m_Atlas);
  // Without on-top labels SIZE_MAX becomes the vertex count and the second draw is skipped. With
  // 600 vertices and on-top ones from 420, the draws take 420 and 180.
  const size_t split = std::min(onTopFrom, m_Vertices.size());
  if (split > 0) {
    Gl::Driver([&] { glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(split)); });
    ++stats.m_DrawCalls;
  }
  if (split < m_Vertices.size()) {
    // Lets these labels show through nearer geometry; the test is switched on again right after,
    // so later draws are depth-tested.
    gl.Disable(GL_DEPTH_TEST);
    Gl::Driver([&] {
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(split), static_cast<GLsizei>(m_Vertices.size() - split));
    });
    gl.Enable(GL_DEPTH_TEST);
    ++stats.m_DrawCalls;
  }
}

}  // namespace Orvane::Engine::detail
