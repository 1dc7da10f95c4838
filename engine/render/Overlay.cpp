/*
 * Collects a frame's 2D quads as layers of batches over one shared vertex list, four vertices to a
 * quad, and keeps the textures they sample in reusable slots. BeginLayer() picks the target,
 * SetClip() narrows it, and AddQuad() resolves the texture and either extends the last batch or
 * opens another. Layers refer to batches, and batches to quads, by first index and count, so the
 * three lists grow in step and are cleared together.
 */
#include "engine/render/Overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"

namespace Orvane::Engine {

namespace {
// Room made at the start: a full interface with a few bursts of particles.
constexpr size_t RESERVED_QUADS = 4096;
constexpr size_t RESERVED_BATCHES = 64;

size_t BytesPerPixel(OverlayTextureFormat format) { return format == OverlayTextureFormat::Rgba8 ? 4 : 1; }
}  // namespace

Overlay::Overlay() {
  m_Vertices.reserve(4 * RESERVED_QUADS);
  m_Batches.reserve(RESERVED_BATCHES);
  m_Layers.reserve(RESERVED_BATCHES);
}

Overlay& Overlay::Current() { return Runtime::CurrentState<Overlay>(); }
Overlay& Overlay::Of(Runtime& runtime) { return runtime.State<Overlay>(); }

// Clamps before rounding so that no channel spills into its neighbour's byte: {1, 0.5, 0, 1} gives
// 255, 128, 0, 255 and packs to 0xFF0080FF.
uint32_t Overlay::PackColor(const Color& c) {
  const auto channel = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return channel(c.r) | channel(c.g) << 8 | channel(c.b) << 16 | channel(c.a) << 24;
}

uint32_t Overlay::CreateTexture(int width, int height, OverlayTextureFormat format, std::vector<uint8_t> pixels,
                                bool mipmaps) {
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * BytesPerPixel(format))
    return 0;
  // Version 0 marks a free slot, so destroyed slots are taken again before the list grows.
  auto free = std::find_if(m_Textures.begin(), m_Textures.end(), [](const Texture& t) { return t.m_Version == 0; });
  if (free == m_Textures.end()) free = m_Textures.insert(m_Textures.end(), Texture{});
  // A slot used before starts past its old versions, so the renderer sees a new texture.
  const uint32_t version = free->m_Version + 1;
  *free = Texture{width, height, format, mipmaps, std::move(pixels), version};
  // An id is the slot's index plus one, which leaves 0 to mean no texture.
  return static_cast<uint32_t>(free - m_Textures.begin()) + 1;
}

uint32_t Overlay::CreatePictureTexture(const RenderTexture* picture) {
  if (!picture) return 0;
  auto free = std::find_if(m_Textures.begin(), m_Textures.end(), [](const Texture& t) { return t.m_Version == 0; });
  if (free == m_Textures.end()) free = m_Textures.insert(m_Textures.end(), Texture{});
  const uint32_t version = free->m_Version + 1;
  *free = Texture{};
  free->m_Version = version;
  // The slot keeps the default Rgba8 format, so AddQuad treats the picture as an image texture.
  free->m_Picture = picture;
  return static_cast<uint32_t>(free - m_Textures.begin()) + 1;
}

bool Overlay::ShowsPicture(const RenderTexture* picture) const {
  for (const Batch& batch : m_Batches)
    if (const Texture* texture = FindTexture(batch.m_Image); texture && texture->m_Picture == picture) return true;
  return false;
}

bool Overlay::UpdateTexture(uint32_t texture, int width, int height, const uint8_t* pixels) {
  if (texture == 0 || texture > m_Textures.size() || m_Textures[texture - 1].m_Version == 0) return false;
  if (m_Textures[texture - 1].m_Picture) return false;
  if (width <= 0 || height <= 0 || !pixels) return false;
  Texture& t = m_Textures[texture - 1];
  t.m_Width = width, t.m_Height = height;
  // `pixels` must hold width x height x bytes per pixel in the format given at creation; a bare
  // pointer carries no size to check.
  t.m_Pixels.assign(pixels,
                    pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * BytesPerPixel(t.m_Format));
  ++t.m_Version;
  return true;
}

// Empties the slot in place, since erasing it would shift the index, and so the id, of later
// textures.
void Overlay::DestroyTexture(uint32_t texture) {
  if (texture == 0 || texture > m_Textures.size()) return;
  Texture& t = m_Textures[texture - 1];
  t.m_Pixels = {};
  t.m_Width = t.m_Height = 0;
  t.m_Version = 0;
  t.m_Picture = nullptr;
}

const Overlay::Texture* Overlay::FindTexture(uint32_t texture) const {
  if (texture == 0 || texture > m_Textures.size() || m_Textures[texture - 1].m_Version == 0) return nullptr;
  return &m_Textures[texture - 1];
}

void Overlay::Clear() {
  m_Vertices.clear();
  m_Batches.clear();
  m_Layers.clear();
  m_Clip = {};
}

void Overlay::BeginLayer(const LayerDesc& layer) {
  // Reset even when the last layer is continued, so SetClip has to come after BeginLayer.
  m_Clip = {};
  if (!m_Layers.empty() && m_Layers.back().m_Desc == layer) return;
  m_Layers.push_back({layer, static_cast<uint32_t>(m_Batches.size()), 0});
}

void Overlay::AddQuad(const Vertex (&corners)[4], uint32_t texture) {
  if (m_Layers.empty()) BeginLayer({});
  const Texture* found = FindTexture(texture);
  const bool distance = found && found->m_Format == OverlayTextureFormat::Distance8;
  const float shading = !found ? 0.0f : distance ? 2.0f : 1.0f;
  if (!found) texture = 0;
  Layer& layer = m_Layers.back();
  // A layer without batches must not extend the last batch, which belongs to the layer before it.
  Batch* batch = layer.m_BatchCount > 0 ? &m_Batches.back() : nullptr;
  const auto fits = [&](const Batch& b) {
    if (!(b.m_Clip == m_Clip)) return false;
    if (texture == 0) return true;
    // With image 3 in the batch, a quad of distance texture 5 still joins and fills the other
    // slot; a quad of image 7 does not fit and opens a new batch.
    const uint32_t slot = distance ? b.m_Distance : b.m_Image;
    return slot == 0 || slot == texture;
  };
  if (!batch || !fits(*batch)) {
    const uint32_t first = static_cast<uint32_t>(m_Vertices.size() / 4);
    batch = &m_Batches.emplace_back(Batch{first, 0, 0, 0, m_Clip});
    ++layer.m_BatchCount;
  }
  if (texture != 0) (distance ? batch->m_Distance : batch->m_Image) = texture;
  ++batch->m_QuadCount;
  for (const Vertex& corner : corners) {
    Vertex& v = m_Vertices.emplace_back(corner);
    v.m_Shading = shading;
  }
}

}  // namespace Orvane::Engine
