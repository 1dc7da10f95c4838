#include "engine/render/detail/TextPass.h"

#include <algorithm>
#include <numeric>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/TextLabel.h"
#include "engine/render/detail/ShaderLibrary.h"

namespace Orvane::Engine::detail {

namespace {
struct TextVertex {
  float position[3];
  float uv[2];
  uint8_t color[4];
  uint8_t outlineColor[4];
  float outline;
};

void PackColor(const Color& c, uint8_t out[4]) {
  const float channels[4] = {c.r, c.g, c.b, c.a};
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(std::lround(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f));
}
}  // namespace

TextPass::TextPass(ShaderLibrary& shaders, std::filesystem::path regular, std::filesystem::path bold)
    : m_Shaders(shaders) {
  m_Fonts[0].path = std::move(regular);
  m_Fonts[1].path = std::move(bold);
  glGenVertexArrays(1, &m_Vao);
  glGenBuffers(1, &m_Buffer);
  glBindVertexArray(m_Vao);
  glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                        reinterpret_cast<void*>(offsetof(TextVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                        reinterpret_cast<void*>(offsetof(TextVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(TextVertex),
                        reinterpret_cast<void*>(offsetof(TextVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(TextVertex),
                        reinterpret_cast<void*>(offsetof(TextVertex, outlineColor)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                        reinterpret_cast<void*>(offsetof(TextVertex, outline)));
  glBindVertexArray(0);
}

TextPass::~TextPass() {
  for (FontSlot& slot : m_Fonts)
    if (slot.atlas) glDeleteTextures(1, &slot.atlas);
  glDeleteBuffers(1, &m_Buffer);
  glDeleteVertexArrays(1, &m_Vao);
}

TextPass::FontSlot* TextPass::Ready(bool bold) {
  FontSlot& slot = m_Fonts[bold ? 1 : 0];
  if (!slot.tried) {
    slot.tried = true;
    std::string error;
    slot.font = Font::Load(slot.path, error);
    if (!slot.font) {
      Log::Error("Text: " + error + "; labels in this font are not drawn");
      return nullptr;
    }
    glGenTextures(1, &slot.atlas);
    glBindTexture(GL_TEXTURE_2D, slot.atlas);
    // Distances interpolate well, so plain linear filtering keeps edges sharp at every size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  return slot.font ? &slot : nullptr;
}

void TextPass::Upload(FontSlot& slot) {
  if (slot.uploaded == slot.font->AtlasVersion()) return;
  slot.uploaded = slot.font->AtlasVersion();
  glBindTexture(GL_TEXTURE_2D, slot.atlas);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, slot.font->AtlasWidth(), slot.font->AtlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
               slot.font->Atlas().data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void TextPass::Draw(const CameraView& view, RenderStats& stats) {
  const std::vector<TextLabel*>& labels = TextLabel::AllEnabled();
  if (labels.empty()) return;
  ShaderProgram* program = m_Shaders.Get("Text");
  if (!program) return;

  std::vector<TextLabel*> visible;
  std::vector<float> depths;
  for (TextLabel* label : labels) {
    if (label->m_Text.empty() || !view.camera->SeesLayer(label->GetSceneObject().Layer())) continue;
    const float depth = view.Depth(label->GetTransform().Position());
    if (depth <= 0.0f) continue;
    visible.push_back(label);
    depths.push_back(depth);
  }
  std::vector<size_t> order(visible.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return depths[a] > depths[b]; });

  glUseProgram(program->Id());
  glBindVertexArray(m_Vao);
  glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
  std::vector<Font::Quad> quads;
  std::vector<std::pair<size_t, size_t>> ranges;
  std::vector<TextVertex> vertices;
  for (bool bold : {false, true}) {
    FontSlot* slot = nullptr;
    // Every label of the font is laid out before any vertex is made: a new glyph may grow the
    // atlas, which moves every glyph's texture coordinates.
    quads.clear();
    ranges.clear();
    for (size_t index : order) {
      const TextLabel& label = *visible[index];
      if (label.m_Bold != bold) continue;
      if (!slot && !(slot = Ready(bold))) break;
      const size_t first = quads.size();
      slot->font->Layout(label.m_Text, label.m_Alignment, quads);
      ranges.emplace_back(index, first);
    }
    if (!slot || quads.empty()) continue;
    const Vector2 atlasSize(slot->font->AtlasWidth(), slot->font->AtlasHeight());
    vertices.clear();
    for (size_t r = 0; r < ranges.size(); ++r) {
      const TextLabel& label = *visible[ranges[r].first];
      const size_t end = r + 1 < ranges.size() ? ranges[r + 1].second : quads.size();
      const Transform& t = label.GetTransform();
      const Vector3 scale = t.LossyScale();
      const Vector3 right = (label.m_FaceCamera ? view.right : t.Right()) * (label.m_FontSize * scale.x);
      const Vector3 up = (label.m_FaceCamera ? view.up : t.Up()) * (label.m_FontSize * scale.y);
      const Vector3 origin = t.Position();
      TextVertex v{};
      PackColor(label.m_Color, v.color);
      PackColor(label.m_OutlineColor, v.outlineColor);
      // The atlas stores 128 / SDF_SPREAD levels per pixel at the base size.
      const float outlinePixels = label.m_OutlineWidth * slot->font->LineHeight();
      v.outline = std::min(0.45f, outlinePixels * (128.0f / Font::SDF_SPREAD) / 255.0f);
      for (size_t k = ranges[r].second; k < end; ++k) {
        const Font::Quad& q = quads[k];
        const Vector2 uvMin = q.uvMin / atlasSize, uvMax = q.uvMax / atlasSize;
        const Vector2 corners[4] = {{q.min.x, q.min.y}, {q.max.x, q.min.y}, {q.max.x, q.max.y}, {q.min.x, q.max.y}};
        const Vector2 uvs[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
        TextVertex quad[4];
        for (int c = 0; c < 4; ++c) {
          quad[c] = v;
          const Vector3 p = origin + right * corners[c].x + up * corners[c].y;
          quad[c].position[0] = p.x, quad[c].position[1] = p.y, quad[c].position[2] = p.z;
          quad[c].uv[0] = uvs[c].x, quad[c].uv[1] = uvs[c].y;
        }
        for (int c : {0, 1, 2, 0, 2, 3}) vertices.push_back(quad[c]);
      }
      ++stats.m_TextLabels;
    }
    Upload(*slot);
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(TextVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, slot->atlas);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats.m_DrawCalls;
  }
}

}  // namespace Orvane::Engine::detail
