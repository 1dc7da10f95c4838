/*
 * Reads the JSON sprite list, decodes its images, packs them on shelves into one RGBA pixel buffer
 * and hands that buffer to the current overlay as a texture when asked. Find, SpriteCount and
 * Texture go through EnsureLoaded, so whichever comes first runs Load. The pixels stay in memory
 * after the upload, which lets Texture build the texture again for an overlay that does not have
 * it. Load raises m_Generation, and Texture compares it with m_TextureGeneration to see that its
 * copy is out of date.
 */
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <numeric>

#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Overlay.h"

namespace Orvane::Engine {

namespace {
struct SpriteEntry {
  std::string m_Name;
  std::string m_File;
  Vector4 m_Border{0.0f};
  static void Describe(Schema<SpriteEntry>& s) {
    s.Field("m_Name", &SpriteEntry::m_Name);
    s.Field("m_File", &SpriteEntry::m_File);
    s.Field("m_Border", &SpriteEntry::m_Border);
  }
};

struct SpriteList {
  std::vector<SpriteEntry> m_Sprites;
  static void Describe(Schema<SpriteList>& s) { s.Field("m_Sprites", &SpriteList::m_Sprites); }
};

// A sprite between reading and packing. entry points into the SpriteList that Load holds, so that
// list must neither grow nor go away while these are in use. x and y are the sprite's own first
// pixel in the atlas, inside its padding.
struct Decoded {
  const SpriteEntry* entry;
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  int x = 0, y = 0;
};

constexpr int ATLAS_MIN_WIDTH = 1024;
constexpr int ATLAS_MAX_SIZE = 4096;

// Doubles from 1 until v fits: 1032 gives 2048, 1024 stays 1024, and anything below 2 gives 1.
int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Copies a sprite into the atlas at (x, y) and repeats its edge pixels PADDING deep around it.
void Blit(std::vector<uint8_t>& atlas, int atlasWidth, const Decoded& d) {
  const int pad = SpriteAtlas::PADDING;
  for (int row = -pad; row < d.height + pad; ++row) {
    // Rows -4 to -1 read row 0 and the rows past the end read the last one. The writes stay inside
    // the atlas because Load counts the padding on both sides when it places a sprite.
    const int sy = std::clamp(row, 0, d.height - 1);
    for (int col = -pad; col < d.width + pad; ++col) {
      const int sx = std::clamp(col, 0, d.width - 1);
      const uint8_t* src = &d.rgba[(static_cast<size_t>(sy) * d.width + sx) * 4];
      uint8_t* dst = &atlas[(static_cast<size_t>(d.y + row) * atlasWidth + (d.x + col)) * 4];
      std::copy_n(src, 4, dst);
    }
  }
}
}  // namespace

void SpriteAtlas::SetFolder(std::filesystem::path folder) {
  m_Folder = std::move(folder);
  // Only marks the atlas as stale: the old sprites, size and pixels stay readable until the next
  // Find, SpriteCount or Texture loads again.
  m_Loaded = false;
}

std::filesystem::path SpriteAtlas::Folder() const {
  return m_Folder.empty() ? Resources::Root() / "sprites" : m_Folder;
}

void SpriteAtlas::EnsureLoaded() {
  if (!m_Loaded) Load();
}

size_t SpriteAtlas::SpriteCount() {
  EnsureLoaded();
  return m_Sprites.size();
}

const Sprite* SpriteAtlas::Find(std::string_view name) {
  EnsureLoaded();
  auto it = m_Sprites.find(name);
  return it == m_Sprites.end() ? nullptr : &it->second;
}

uint32_t SpriteAtlas::Texture() {
  EnsureLoaded();
  if (m_Pixels.empty()) return 0;
  Overlay& overlay = Overlay::Current();
  if (m_TextureGeneration != m_Generation || !overlay.FindTexture(m_Texture)) {
    if (m_Texture) overlay.DestroyTexture(m_Texture);
    m_Texture = overlay.CreateTexture(m_Width, m_Height, OverlayTextureFormat::Rgba8, m_Pixels, true);
    m_TextureGeneration = m_Generation;
  }
  return m_Texture;
}

void SpriteAtlas::Load() {
  // Set before anything can fail, so a missing or broken list is reported once and not read again
  // on each lookup.
  m_Loaded = true;
  // Raised even if the load then fails, since the map is cleared and earlier Sprite pointers
  // dangle either way.
  ++m_Generation;
  m_Sprites.clear();
  m_Pixels.clear();
  m_Width = m_Height = 0;
  const std::filesystem::path folder = Folder();
  const std::filesystem::path listPath = folder / LIST_FILE;
  std::string text, error;
  if (!Resources::ReadText(listPath, text, error)) {
    Log::Error("Interface sprites: cannot read " + listPath.string() + "; images draw white");
    return;
  }
  SpriteList list;
  LoadIssues issues;
  issues.SetFile(listPath.string());
  if (!ReadRecordText(text, list, issues)) {
    Log::Error("Interface sprites: " + issues.Summary() + "; images draw white");
    return;
  }

  std::vector<Decoded> decoded;
  decoded.reserve(list.m_Sprites.size());
  for (const SpriteEntry& entry : list.m_Sprites) {
    Decoded d{&entry, {}, 0, 0, 0, 0};
    if (!Resources::IsSafeName(entry.m_File)) {
      Log::Error("Interface sprite \"" + entry.m_Name + "\": \"" + entry.m_File +
                 "\" is not a file name; it draws white");
      continue;
    }
    if (!ImageFile::Read(folder / entry.m_File, d.rgba, d.width, d.height, error)) {
      Log::Error("Interface sprite \"" + entry.m_Name + "\": " + error + "; it draws white");
      continue;
    }
    decoded.push_back(std::move(d));
  }
  if (decoded.empty()) return;

  // Shelves, tallest sprites first: rows as tall as their first sprite, left to right.
  std::vector<size_t> order(decoded.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorts indices rather than the decoded images, and keeps list order among equal heights, so the
  // same list packs the same way.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return decoded[a].height > decoded[b].height; });
  const int pad = PADDING;
  int width = ATLAS_MIN_WIDTH;
  // A sprite 1100 pixels wide needs 1108 with padding, which widens the atlas to 2048, so each
  // sprite fits on an empty shelf.
  for (const Decoded& d : decoded) width = std::max(width, NextPowerOfTwo(d.width + 2 * pad));
  int x = 0, y = 0, rowHeight = 0;
  for (size_t i : order) {
    Decoded& d = decoded[i];
    // In a 1024 wide atlas a 600 pixel sprite takes 608; a 500 pixel one would then end at 1116,
    // so it opens a new shelf below.
    if (x + d.width + 2 * pad > width) x = 0, y += rowHeight, rowHeight = 0;
    d.x = x + pad, d.y = y + pad;
    x += d.width + 2 * pad;
    rowHeight = std::max(rowHeight, d.height + 2 * pad);
  }
  const int height = NextPowerOfTwo(y + rowHeight);
  if (width > ATLAS_MAX_SIZE || height > ATLAS_MAX_SIZE) {
    Log::Error("Interface sprites: " + std::to_string(decoded.size()) + " sprites need an atlas of " +
               std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
               std::to_string(ATLAS_MAX_SIZE) + "; images draw white");
    // Leaves m_Pixels and m_Sprites empty, so Texture returns 0 and Find returns null.
    return;
  }
  m_Width = width, m_Height = height;
  m_Pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  for (const Decoded& d : decoded) {
    Blit(m_Pixels, width, d);
    Sprite sprite;
    sprite.m_Name = d.entry->m_Name;
    sprite.m_Size = Vector2(d.width, d.height);
    sprite.m_Border = glm::max(d.entry->m_Border, Vector4(0.0f));
    // Rows go top first and row 0 sits at v = 0: the sprite's bottom edge has the larger v.
    sprite.m_UvMin = Vector2(static_cast<float>(d.x) / width, static_cast<float>(d.y + d.height) / height);
    sprite.m_UvMax = Vector2(static_cast<float>(d.x + d.width) / width, static_cast<float>(d.y) / height);
    // With a repeated name the later entry wins, though the earlier one still takes up atlas
    // space.
    m_Sprites[sprite.m_Name] = sprite;
  }
}

}  // namespace Orvane::Engine
