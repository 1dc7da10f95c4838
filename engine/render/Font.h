#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace Orvane::Engine {

// Horizontal placement of lines of text about their anchor.
enum class TextAlignment : int32_t { Left = 0, Center = 1, Right = 2 };

// One channel of signed distance, rows top first, shared by the fonts whose glyphs it holds:
// glyphs go left to right in rows as tall as the row's tallest glyph, and rows are added at
// the bottom as it fills (glyphs already placed keep their pixels).
struct FontAtlas {
  static constexpr int WIDTH = 1024;
  static constexpr int START_HEIGHT = 256;
  static constexpr int MAX_HEIGHT = 2048;

  FontAtlas();
  // Finds room for a glyph of `w` x `h` pixels; false when the atlas is full.
  bool Place(int w, int h, int& x, int& y);

  std::vector<uint8_t> m_Pixels;
  int m_Width = WIDTH, m_Height = START_HEIGHT;
  // Grows whenever pixels change: time to upload it again.
  uint64_t m_Version = 1;
  int m_PenX = 1, m_PenY = 1, m_RowHeight = 0;
};

// A TrueType font turned into a signed-distance atlas (one channel, 0.5 on the glyph's edge):
// one atlas draws sharp text at any size on screen, and outlines come free. Glyphs are
// rasterised into the atlas the first time they are laid out (a whole character set takes a
// fifth of a second; a level's labels use a dozen characters); characters the font lacks show
// as '?'. CPU data only.
class Font {
 public:
  // Pixel height (ascent to descent) at which the glyphs are rasterised into the atlas.
  static constexpr int BASE_SIZE = 40;
  // Pixels of distance the atlas stores on either side of an edge.
  static constexpr int SDF_SPREAD = 5;

  struct Glyph {
    // Quad relative to the pen on the baseline, in base-size pixels, y up.
    Vector2 offset{0.0f};
    Vector2 size{0.0f};
    // Top-left pixel of the glyph in the atlas.
    int atlasX = 0, atlasY = 0;
    float advance = 0.0f;
  };

  // One glyph's quad laid out in text units (1 = one line of text), y up. Its atlas corners are
  // in atlas pixels: divide by the atlas size once every label is laid out, as laying out may
  // grow the atlas.
  struct Quad {
    Vector2 min, max;
    Vector2 uvMin, uvMax;
  };

  ~Font();
  // The packaged DejaVu Sans (Bold) of the resource folder (<resources>/fonts) when it is there,
  // else the system's.
  static std::filesystem::path DefaultFile(bool bold);
  // Reads a .ttf; null with the path and the reason in `error`. Its glyphs go into `atlas`
  // (shared with other fonts) when given, else into an atlas of its own.
  static std::unique_ptr<Font> Load(const std::filesystem::path& path, std::string& error,
                                    std::shared_ptr<FontAtlas> atlas = nullptr);

  // The glyph of a character (rasterised now if it is new), '?' for one the font lacks, or null
  // when the atlas is full.
  const Glyph* Find(uint32_t codepoint);
  // A glyph rasterised ahead (into this font's atlas, at BASE_SIZE and SDF_SPREAD), taken as it
  // is: Find() then draws nothing of its own for that character.
  void AddGlyph(uint32_t codepoint, const Glyph& glyph);
  // The characters with a glyph so far, and each one's.
  const std::unordered_map<uint32_t, std::unique_ptr<Glyph>>& Glyphs() const { return m_Glyphs; }
  // Glyphs this font has rasterised itself (not added ahead).
  size_t RasterisedCount() const { return m_Rasterised; }
  // A 64-bit hash of the font file's bytes: which file prebuilt glyphs came from.
  uint64_t FileHash() const { return m_FileHash; }

  // Distance between baselines, in base-size pixels.
  float LineHeight() const { return m_LineHeight; }
  int AtlasWidth() const { return m_Atlas->m_Width; }
  int AtlasHeight() const { return m_Atlas->m_Height; }
  // Rows top first; row 0 is uploaded first, so it sits at v = 0.
  const std::vector<uint8_t>& Atlas() const { return m_Atlas->m_Pixels; }
  // Grows whenever glyphs are added to the atlas: time to upload it again.
  uint64_t AtlasVersion() const { return m_Atlas->m_Version; }
  const std::shared_ptr<FontAtlas>& SharedAtlas() const { return m_Atlas; }

  // Lays out UTF-8 `text` ('\n' breaks lines) centred vertically on the anchor and aligned
  // horizontally; appends quads in units of one line height. Returns the block's size.
  Vector2 Layout(std::string_view text, TextAlignment alignment, std::vector<Quad>& out);

 private:
  Font();
  float Kerning(uint32_t left, uint32_t right) const;

  struct Impl;
  std::unique_ptr<Impl> m_Impl;
  const Glyph* Rasterise(uint32_t codepoint);

  // Null entries: characters the font does not have.
  std::unordered_map<uint32_t, std::unique_ptr<Glyph>> m_Glyphs;
  std::shared_ptr<FontAtlas> m_Atlas;
  // The line widths of the text being laid out, kept for the next layout.
  std::vector<float> m_LineWidths;
  size_t m_Rasterised = 0;
  uint64_t m_FileHash = 0;
  float m_Ascent = 0.0f;
  float m_Descent = 0.0f;
  float m_LineHeight = 0.0f;
};

}  // namespace Orvane::Engine
