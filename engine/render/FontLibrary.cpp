/*
 * Gives a runtime its regular and bold faces on one shared atlas, and both reads and writes the
 * atlas built ahead. The first Get or OverlayTexture runs Load, which opens the fonts and then
 * tries ReadPrebuilt; if that is refused, the same character set is rasterised on the spot.
 * WritePrebuilt produces the image and index that ReadPrebuilt expects, so the layout of the glyph
 * rows, the order of the faces and the pen must change in both together. OverlayTexture follows
 * the atlas by its version and uploads only when that has moved.
 */
#include "engine/render/FontLibrary.h"

#include <stb_image_write.h>

#include <cinttypes>
#include <cstdio>

#include "engine/assets/Json.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Font.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Overlay.h"

namespace Orvane::Engine {

namespace {
// Next code point of well-formed UTF-8 `text` at `i` (the prebuilt set is ours).
uint32_t NextCodepoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t lead = byte(i);
  // Any other lead byte is taken as the start of four bytes and the reads below are not bounded,
  // so the set must stay well-formed UTF-8.
  const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : 3;
  uint32_t cp = extra > 0 ? lead & (0x3F >> extra) : lead;
  for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
  i += 1 + extra;
  return cp;
}

template <class Visit>
void ForEachPrebuilt(Visit&& visit) {
  for (size_t i = 0; i < FontLibrary::PREBUILT_CHARACTERS.size();)
    visit(NextCodepoint(FontLibrary::PREBUILT_CHARACTERS, i));
}

// Always 16 digits with leading zeros, so 255 ends in "00ff". The index keeps hashes as text
// because a JSON number read as a double cannot hold every 64-bit value exactly.
std::string Hex(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

std::filesystem::path PrebuiltPath(const char* extension) {
  return Resources::Root() / "fonts" / (std::string(FontLibrary::PREBUILT_NAME) + extension);
}

const char* FaceName(bool bold) { return bold ? "bold" : "regular"; }
}  // namespace

// Constructor and destructor are defined here because the header only declares Font, and
// destroying the unique_ptr members needs the complete type.
FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() = default;

FontLibrary& FontLibrary::Current() { return Runtime::CurrentState<FontLibrary>(); }
FontLibrary& FontLibrary::Of(Runtime& runtime) { return runtime.State<FontLibrary>(); }

Font* FontLibrary::Get(bool bold) {
  if (!m_Tried) Load();
  return m_Faces[bold ? 1 : 0].get();
}

void FontLibrary::Load() {
  // Set before the work, so that a failed load is neither repeated nor logged again at each Get.
  m_Tried = true;
  m_Atlas = std::make_shared<FontAtlas>();
  // The flag doubles as the index: 0 is regular, 1 is bold, here and in the index file's faces.
  for (bool bold : {false, true}) {
    std::string error;
    m_Faces[bold] = Font::Load(Font::DefaultFile(bold), error, m_Atlas);
    if (!m_Faces[bold]) Log::Error("Text: " + error + "; texts in the " + FaceName(bold) + " face are not drawn");
  }
  std::string why;
  // Both faces are needed, since ReadPrebuilt compares the hash of each one and adds glyphs to
  // both.
  if (m_Faces[0] && m_Faces[1] && ReadPrebuilt(why)) {
    m_UsedPrebuilt = true;
    return;
  }
  if (!m_Faces[0] && !m_Faces[1]) return;
  Log::Info("Text: " + why + "; its characters are drawn now");
  for (const std::unique_ptr<Font>& face : m_Faces)
    if (face) ForEachPrebuilt([&](uint32_t cp) { face->Find(cp); });
}

bool FontLibrary::ReadPrebuilt(std::string& why) {
  std::string text, error;
  const std::filesystem::path index = PrebuiltPath(".json");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(index, ec)) {
    why = "no text atlas built ahead at " + index.string();
    return false;
  }
  std::unique_ptr<JsonDocument> document;
  if (!Resources::ReadText(index, text, error) || !(document = JsonDocument::Parse(text, &error))) {
    why = "the text atlas " + index.string() + " cannot be read (" + error + ")";
    return false;
  }
  const JsonNode root = document->Root();
  const JsonNode faces = root.Get("faces");
  const int width = static_cast<int>(root.NumberOr("width", 0)), height = static_cast<int>(root.NumberOr("height", 0));
  // The width must match exactly because Place only ever grows the height; the height may be any
  // size from the starting one to the maximum.
  if (width != FontAtlas::WIDTH || height < FontAtlas::START_HEIGHT || height > FontAtlas::MAX_HEIGHT ||
      !faces.IsArray() || faces.Size() != 2) {
    why = "the text atlas " + index.string() + " is not one of this version's";
    return false;
  }
  // Glyph positions and advances hold only for the font file they were drawn from, so a different
  // hash refuses the whole atlas.
  for (bool bold : {false, true})
    if (faces[bold].StringOr("hash", "") != Hex(m_Faces[bold]->FileHash())) {
      why = std::string("the text atlas was built from another ") + FaceName(bold) + " font file than " +
            Font::DefaultFile(bold).string();
      return false;
    }
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!ImageFile::Read(PrebuiltPath(".png"), rgba, w, h, error) || w != width || h != height) {
    why = "the text atlas image cannot be read (" + (error.empty() ? "its size is not the index's" : error) + ")";
    return false;
  }
  // Everything is checked before anything is taken, so a bad file leaves the faces as they were.
  struct Row {
    // In order: code point, atlas x and y, width and height, offset x and y, advance.
    // WritePrebuilt pushes them in this same order.
    double values[8];
  };
  std::vector<Row> rows[2];
  for (bool bold : {false, true}) {
    const JsonNode glyphs = faces[bold].Get("glyphs");
    for (size_t i = 0; glyphs.IsArray() && i < glyphs.Size(); ++i) {
      Row row{};
      const JsonNode entry = glyphs[i];
      bool ok = entry.IsArray() && entry.Size() == 8;
      for (size_t k = 0; ok && k < 8; ++k) ok = entry[k].GetDouble(row.values[k]);
      const double x = row.values[1], y = row.values[2], gw = row.values[3], gh = row.values[4];
      // The rectangle must lie inside the image: in a width of 1024, x = 1000 with a glyph 30 wide
      // ends at 1030 and is refused.
      if (!ok || x < 0 || y < 0 || gw < 0 || gh < 0 || x + gw > width || y + gh > height) {
        why = "the text atlas " + index.string() + " has a bad glyph";
        return false;
      }
      rows[bold].push_back(row);
    }
  }
  // Where the next glyph goes. Without it, characters drawn later would start at the top left
  // corner, over the prebuilt ones.
  const JsonNode pen = root.Get("pen");
  double penX = 0, penY = 0, rowHeight = 0;
  if (!pen.IsArray() || pen.Size() != 3 || !pen[0].GetDouble(penX) || !pen[1].GetDouble(penY) ||
      !pen[2].GetDouble(rowHeight)) {
    why = "the text atlas " + index.string() + " has no pen";
    return false;
  }
  FontAtlas& atlas = *m_Atlas;
  atlas.m_Width = width, atlas.m_Height = height;
  atlas.m_Pixels.resize(static_cast<size_t>(width) * height);
  // The image is read as four bytes per pixel, but the atlas has one channel, so the first byte of
  // each pixel is taken.
  for (size_t i = 0; i < atlas.m_Pixels.size(); ++i) atlas.m_Pixels[i] = rgba[4 * i];
  atlas.m_PenX = static_cast<int>(penX), atlas.m_PenY = static_cast<int>(penY);
  atlas.m_RowHeight = static_cast<int>(rowHeight);
  // Marks the pixels as changed, so a texture made from an earlier version is uploaded again.
  ++atlas.m_Version;
  for (bool bold : {false, true})
    for (const Row& row : rows[bold]) {
      Font::Glyph glyph;
      glyph.atlasX = static_cast<int>(row.values[1]), glyph.atlasY = static_cast<int>(row.values[2]);
      glyph.size = Vector2(static_cast<float>(row.values[3]), static_cast<float>(row.values[4]));
      glyph.offset = Vector2(static_cast<float>(row.values[5]), static_cast<float>(row.values[6]));
      glyph.advance = static_cast<float>(row.values[7]);
      m_Faces[bold]->AddGlyph(static_cast<uint32_t>(row.values[0]), glyph);
    }
  return true;
}

uint32_t FontLibrary::OverlayTexture(Overlay& overlay) {
  if (!m_Tried) Load();
  if (!m_Faces[0] && !m_Faces[1]) return 0;
  const FontAtlas& atlas = *m_Atlas;
  // The texture is created when the overlay does not know the id, and otherwise updated only if
  // the version moved. The size is passed again because the atlas may have grown. Call this after
  // laying out the texts to be drawn: glyphs added later reach the texture at the next call.
  if (!overlay.FindTexture(m_OverlayTexture)) {
    m_OverlayTexture =
        overlay.CreateTexture(atlas.m_Width, atlas.m_Height, OverlayTextureFormat::Distance8, atlas.m_Pixels);
    m_OverlayVersion = atlas.m_Version;
  } else if (atlas.m_Version != m_OverlayVersion) {
    overlay.UpdateTexture(m_OverlayTexture, atlas.m_Width, atlas.m_Height, atlas.m_Pixels.data());
    m_OverlayVersion = atlas.m_Version;
  }
  return m_OverlayTexture;
}

bool FontLibrary::WritePrebuilt(const std::filesystem::path& folder, std::string& error) {
  auto atlas = std::make_shared<FontAtlas>();
  std::unique_ptr<Font> faces[2];
  JsonOut list = JsonOut::Array();
  for (bool bold : {false, true}) {
    faces[bold] = Font::Load(Font::DefaultFile(bold), error, atlas);
    if (!faces[bold]) return false;
    // Regular is drawn first and bold continues in the same atlas, so the one pen saved below
    // covers both faces.
    ForEachPrebuilt([&](uint32_t cp) { faces[bold]->Find(cp); });
  }
  for (bool bold : {false, true}) {
    JsonOut glyphs = JsonOut::Array();
    std::vector<uint32_t> characters;
    // Null entries stand for characters the font lacks and are left out. Sorting gives the file a
    // fixed order, which an unordered map does not promise.
    for (const auto& [cp, glyph] : faces[bold]->Glyphs())
      if (glyph) characters.push_back(cp);
    std::sort(characters.begin(), characters.end());
    for (uint32_t cp : characters) {
      const Font::Glyph& g = *faces[bold]->Glyphs().at(cp);
      JsonOut entry = JsonOut::Array();
      entry.Push(static_cast<int64_t>(cp)).Push(g.atlasX).Push(g.atlasY);
      // Sizes are whole pixel counts, so the casts lose nothing; the advance is scaled from font
      // units and needs its fraction.
      entry.Push(static_cast<int>(g.size.x)).Push(static_cast<int>(g.size.y));
      entry.Push(JsonOut::Float(g.offset.x)).Push(JsonOut::Float(g.offset.y)).Push(JsonOut::Float(g.advance));
      glyphs.Push(std::move(entry));
    }
    JsonOut face = JsonOut::Object();
    face.Set("file", Font::DefaultFile(bold).filename().string());
    face.Set("hash", Hex(faces[bold]->FileHash()));
    face.Set("glyphs", std::move(glyphs));
    list.Push(std::move(face));
  }
  JsonOut root = JsonOut::Object();
  root.Set("width", atlas->m_Width).Set("height", atlas->m_Height);
  JsonOut pen = JsonOut::Array();
  pen.Push(atlas->m_PenX).Push(atlas->m_PenY).Push(atlas->m_RowHeight);
  root.Set("pen", std::move(pen));
  root.Set("faces", std::move(list));
  std::error_code ec;
  // The error code only keeps this from throwing; a folder that could not be made shows up as a
  // failed image write below.
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path image = folder / (std::string(PREBUILT_NAME) + ".png");
  const std::filesystem::path index = folder / (std::string(PREBUILT_NAME) + ".json");
  // One channel with rows packed tightly, so the stride in bytes equals the width. The index is
  // written only once the image has succeeded.
  if (!stbi_write_png(image.string().c_str(), atlas->m_Width, atlas->m_Height, 1, atlas->m_Pixels.data(),
                      atlas->m_Width)) {
    error = "cannot write " + image.string();
    return false;
  }
  std::FILE* file = std::fopen(index.string().c_str(), "w");
  const std::string text = root.Dump(1) + "\n";
  // Closing counts as part of writing, because buffered text may reach the disk only then and fail
  // there.
  if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0) {
    error = "cannot write " + index.string();
    return false;
  }
  return true;
}

}  // namespace Orvane::Engine
