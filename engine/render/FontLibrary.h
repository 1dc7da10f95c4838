#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Orvane::Engine {

class Font;
class Overlay;
class Runtime;
struct FontAtlas;

// The text faces of one runtime, DejaVu Sans and DejaVu Sans Bold, on one distance-field atlas
// that the interface's texts and the world's labels share (one texture, one upload, one draw
// for all of a camera's labels). Loaded on first use, headless too (texts measure with them).
//
// Their glyphs come ready-made: the atlas built ahead for the characters in PREBUILT_CHARACTERS
// (<resources>/fonts/TextAtlas.png and .json, written by the font_atlas program) is read when
// it was made from the same font files, so starting the game draws no glyph. Without it (or
// for other font files) that set is drawn at load instead, once, with a line saying so;
// characters outside it are drawn the first time a text shows them.
class FontLibrary {
 public:
  // The characters the atlas holds from the start (UTF-8): printable ASCII and the few others
  // the game's texts use.
  static constexpr std::string_view PREBUILT_CHARACTERS =
      " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"
      "\u2013\u2014\u00D7\u00F7\u2192\u230A\u230B";
  static constexpr std::string_view PREBUILT_NAME = "TextAtlas";

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The current runtime's (outside any runtime, the calling thread's own).
  static FontLibrary& Current();
  static FontLibrary& Of(Runtime& runtime);

  // The regular or bold face; null, logged once, when its file cannot be read.
  Font* Get(bool bold);
  // The shared atlas (null until a face loaded).
  const FontAtlas* Atlas() const { return m_Atlas.get(); }
  // The atlas as a texture of `overlay` (made on first use, updated after new glyphs); 0 when no
  // face could be read.
  uint32_t OverlayTexture(Overlay& overlay);
  // Whether the glyphs came from the atlas built ahead.
  bool UsedPrebuilt() const { return m_UsedPrebuilt; }

  // Draws PREBUILT_CHARACTERS of both default faces into a fresh atlas and writes it to
  // <folder>/TextAtlas.png and TextAtlas.json; false with the reason in `error`.
  static bool WritePrebuilt(const std::filesystem::path& folder, std::string& error);

 private:
  void Load();
  // Reads the atlas built ahead into the faces; false with the reason in `why`.
  bool ReadPrebuilt(std::string& why);

  std::shared_ptr<FontAtlas> m_Atlas;
  std::unique_ptr<Font> m_Faces[2];
  bool m_Tried = false;
  bool m_UsedPrebuilt = false;
  uint32_t m_OverlayTexture = 0;
  uint64_t m_OverlayVersion = 0;
};

}  // namespace Orvane::Engine
