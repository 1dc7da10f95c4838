/*
 * Loads a TrueType file through stb_truetype, draws its glyphs as signed distances into an atlas
 * that several fonts can share, and lays text out as quads. Layout asks Find for each character;
 * Find calls Rasterise for one not yet in m_Glyphs, and Rasterise takes room from
 * FontAtlas::Place. Laying out can therefore change the atlas's pixels, height and version, so
 * whoever keeps a copy of the pixels compares versions to know when it is stale.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "engine/assets/Resources.h"

namespace Orvane::Engine {

namespace {
// Folds each byte in by xor and multiply, so its position counts as well as its value. The
// prebuilt atlas index stores the result, so changing the constants makes existing indexes stop
// matching.
uint64_t HashBytes(const std::vector<unsigned char>& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (const unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

// Next code point of UTF-8 `text` at `i`; a malformed sequence (with the continuation bytes
// that follow it) reads as one '?'.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const auto isContinuation = [&](size_t k) { return k < text.size() && (byte(k) & 0xC0) == 0x80; };
  const uint8_t lead = byte(i);
  const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  // The mask drops the length bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
  // extra bytes. E2 86 92 gives 0x2, then 0x86, then 0x2192.
  uint32_t cp = extra > 0 ? lead & (0x3F >> extra) : lead;
  bool ok = extra >= 0;
  for (int k = 1; ok && k <= extra; ++k) {
    ok = isContinuation(i + k);
    if (ok) cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (ok) {
    i += 1 + extra;
    return cp;
  }
  ++i;
  while (isContinuation(i)) ++i;
  return '?';
}
}  // namespace

std::filesystem::path Font::DefaultFile(bool bold) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  const std::filesystem::path packaged = Resources::Root() / "fonts" / file;
  std::error_code ec;
  if (std::filesystem::exists(packaged, ec)) return packaged;
  return std::filesystem::path("/usr/share/fonts/truetype/dejavu") / file;
}

FontAtlas::FontAtlas() : m_Pixels(static_cast<size_t>(WIDTH) * START_HEIGHT, 0) {}

// Keeps an empty pixel between glyphs so that sampling at an edge does not pick up a neighbour.
// Only the height grows, by doubling: at m_PenY 200 a glyph 60 high needs 261 rows, so 256 becomes
// 512. As the width stays, glyphs already placed keep their coordinates.
bool FontAtlas::Place(int w, int h, int& x, int& y) {
  if (m_PenX + w + 1 > m_Width) m_PenX = 1, m_PenY += m_RowHeight + 1, m_RowHeight = 0;
  while (m_PenY + h + 1 > m_Height) {
    if (m_Height >= MAX_HEIGHT) return false;
    m_Height *= 2;
    m_Pixels.resize(static_cast<size_t>(m_Width) * m_Height, 0);
  }
  x = m_PenX, y = m_PenY;
  m_PenX += w + 1;
  m_RowHeight = std::max(m_RowHeight, h);
  return true;
}

struct Font::Impl {
  // stb_truetype keeps a pointer into these bytes instead of a copy, so they must stay unchanged
  // for as long as info is used.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float scale = 1.0f;
};

Font::Font() : m_Impl(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path, std::string& error,
                                 std::shared_ptr<FontAtlas> atlas) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open font " + path.string();
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  Impl& impl = *font->m_Impl;
  impl.data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // stb_truetype trusts its input: anything but a TrueType or OpenType signature stops here.
  const auto signature = [&](const char* tag) {
    return impl.data.size() >= 12 && std::equal(tag, tag + 4, impl.data.begin(), [](char a, unsigned char b) {
             return static_cast<unsigned char>(a) == b;
           });
  };
  const bool known = signature("\x00\x01\x00\x00") || signature("true") || signature("OTTO");
  if (!known || stbtt_GetFontOffsetForIndex(impl.data.data(), 0) < 0 ||
      !stbtt_InitFont(&impl.info, impl.data.data(), stbtt_GetFontOffsetForIndex(impl.data.data(), 0))) {
    error = "not a TrueType font: " + path.string();
    return nullptr;
  }
  // Fits ascent to descent into BASE_SIZE pixels. Descent is negative below the baseline, hence
  // its subtraction in the line height.
  impl.scale = stbtt_ScaleForPixelHeight(&impl.info, static_cast<float>(BASE_SIZE));
  int ascent, descent, lineGap;
  stbtt_GetFontVMetrics(&impl.info, &ascent, &descent, &lineGap);
  font->m_Ascent = ascent * impl.scale;
  font->m_Descent = descent * impl.scale;
  font->m_LineHeight = (ascent - descent + lineGap) * impl.scale;
  font->m_Atlas = atlas ? std::move(atlas) : std::make_shared<FontAtlas>();
  font->m_FileHash = HashBytes(impl.data);
  return font;
}

const Font::Glyph* Font::Rasterise(uint32_t codepoint) {
  Impl& impl = *m_Impl;
  const int cp = static_cast<int>(codepoint);
  if (codepoint != ' ' && stbtt_FindGlyphIndex(&impl.info, cp) == 0) {
    // The null entry sends later lookups straight to '?' without searching the font again. A full
    // atlas leaves no entry, so that character is tried again next time.
    m_Glyphs.emplace(codepoint, nullptr);
    return nullptr;
  }
  // For a glyph with no outline, such as a space, stb returns null and leaves these at zero;
  // nothing is copied then, but the advance is still recorded.
  int w = 0, h = 0, xoff = 0, yoff = 0;
  // The edge is stored as 128 and a pixel of distance is worth 128 / 5 = 25.6, so values reach 0
  // five pixels outside.
  unsigned char* pixels =
      stbtt_GetCodepointSDF(&impl.info, impl.scale, cp, SDF_SPREAD, 128, 128.0f / SDF_SPREAD, &w, &h, &xoff, &yoff);
  FontAtlas& atlas = *m_Atlas;
  int x = 0, y = 0;
  if (!atlas.Place(w, h, x, y)) {
    if (pixels) stbtt_FreeSDF(pixels, nullptr);
    return nullptr;
  }
  auto glyph = std::make_unique<Glyph>();
  glyph->atlasX = x, glyph->atlasY = y;
  for (int row = 0; row < h; ++row)
    std::copy_n(pixels + row * w, w, atlas.m_Pixels.begin() + static_cast<size_t>(y + row) * atlas.m_Width + x);
  if (pixels) stbtt_FreeSDF(pixels, nullptr);
  ++atlas.m_Version;
  ++m_Rasterised;

  int advance, bearing;
  stbtt_GetCodepointHMetrics(&impl.info, cp, &advance, &bearing);
  glyph->advance = advance * impl.scale;
  // stb counts y down from the baseline; the engine's text space has y up.
  glyph->offset = Vector2(xoff, -(yoff + h));
  glyph->size = Vector2(w, h);
  return m_Glyphs.emplace(codepoint, std::move(glyph)).first->second.get();
}

void Font::AddGlyph(uint32_t codepoint, const Glyph& glyph) { m_Glyphs[codepoint] = std::make_unique<Glyph>(glyph); }

const Font::Glyph* Font::Find(uint32_t codepoint) {
  auto it = m_Glyphs.find(codepoint);
  const Glyph* glyph = it != m_Glyphs.end() ? it->second.get() : Rasterise(codepoint);
  if (glyph || codepoint == '?') return glyph;
  return Find('?');
}

float Font::Kerning(uint32_t left, uint32_t right) const {
  return stbtt_GetCodepointKernAdvance(&m_Impl->info, static_cast<int>(left), static_cast<int>(right)) * m_Impl->scale;
}

Vector2 Font::Layout(std::string_view text, TextAlignment alignment, std::vector<Quad>& out) {
  // Pass one: the width of each line, for alignment.
  std::vector<float>& widths = m_LineWidths;
  // Empty text still counts as one line, so its block measures 0 by 1.
  widths.assign(1, 0.0f);
  uint32_t previous = 0;
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = NextCodepoint(text, i);
    if (cp == '\n') {
      widths.push_back(0.0f);
      previous = 0;
      continue;
    }
    const Glyph* g = Find(cp);
    if (!g) continue;
    widths.back() += g->advance + (previous ? Kerning(previous, cp) : 0.0f);
    previous = cp;
  }
  const float unit = 1.0f / m_LineHeight;
  const float blockHeight = widths.size() * m_LineHeight;
  float width = 0.0f;
  for (float w : widths) width = std::max(width, w);

  // Pass two: quads. The block's middle sits on the anchor; lines go down from its top.
  size_t line = 0;
  auto lineStart = [&](size_t l) {
    return alignment == TextAlignment::Left     ? 0.0f
           : alignment == TextAlignment::Center ? -widths[l] * 0.5f
                                                : -widths[l];
  };
  float penX = lineStart(0);
  // Half the line gap goes above the ascent and half below the descent. With ascent 32, descent -8
  // and line height 44, one line gives 22 - 2 - 32 = -12, so the glyph box runs from 20 to -20
  // about the anchor.
  float baseline = blockHeight * 0.5f - (m_LineHeight - (m_Ascent - m_Descent)) * 0.5f - m_Ascent;
  previous = 0;
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = NextCodepoint(text, i);
    if (cp == '\n') {
      ++line;
      penX = lineStart(line);
      baseline -= m_LineHeight;
      previous = 0;
      continue;
    }
    const Glyph* g = Find(cp);
    if (!g) continue;
    if (previous) penX += Kerning(previous, cp);
    if (g->size.x > 0.0f && g->size.y > 0.0f) {
      const Vector2 min(penX + g->offset.x, baseline + g->offset.y);
      // The glyph's top row is its first row in the atlas.
      const Vector2 uvMin(g->atlasX, g->atlasY + g->size.y);
      const Vector2 uvMax(g->atlasX + g->size.x, g->atlasY);
      out.push_back({min * unit, (min + g->size) * unit, uvMin, uvMax});
    }
    penX += g->advance;
    previous = cp;
  }
  // The width sums advances and kerning, while the quads include the distance border, so they can
  // reach slightly past the returned size.
  return Vector2(width, blockHeight) * unit;
}

}  // namespace Orvane::Engine
