#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Orvane::Engine {

// One sprite of the atlas: its size in pixels, its 9-slice borders (left, bottom, right, top,
// pixels) and its corners in the atlas texture (bottom-left and top-right).
struct Sprite {
  std::string m_Name;
  Vector2 m_Size{0.0f};
  Vector4 m_Border{0.0f};
  Vector2 m_UvMin{0.0f};
  Vector2 m_UvMax{0.0f};
};

// The interface's sprites, packed at load into one RGBA texture so that a whole canvas samples
// one image. The sprite list is <folder>/sprites.json:
//   {"m_Sprites": [{"m_Name": "Coin", "m_File": "coin.png"},
//                  {"m_Name": "Panel", "m_File": "panel.png", "m_Border": [40, 44, 40, 36]}]}
// (files beside the list, borders left, bottom, right, top). Loaded on first use; a missing list
// or file is one error line and its sprites read as missing (their images draw white).
class SpriteAtlas {
 public:
  static constexpr const char* LIST_FILE = "sprites.json";
  // Pixels kept around each sprite, filled with its edge pixels, so filtering and smaller mip
  // levels never reach a neighbour.
  static constexpr int PADDING = 4;

  // Empty: <resources>/sprites. Changing it loads again on the next use.
  void SetFolder(std::filesystem::path folder);
  std::filesystem::path Folder() const;

  // The sprite of that name, or null.
  const Sprite* Find(std::string_view name);
  // The overlay texture (of the current runtime) holding the atlas; 0 while it has no sprites.
  uint32_t Texture();
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  // Rows top first.
  const std::vector<uint8_t>& Pixels() const { return m_Pixels; }
  // Grows each time the atlas is loaded again: cached sprite pointers are stale then.
  uint32_t Generation() const { return m_Generation; }
  size_t SpriteCount();

 private:
  void EnsureLoaded();
  void Load();

  std::filesystem::path m_Folder;
  bool m_Loaded = false;
  uint32_t m_Generation = 0;
  std::map<std::string, Sprite, std::less<>> m_Sprites;
  std::vector<uint8_t> m_Pixels;
  int m_Width = 0, m_Height = 0;
  uint32_t m_Texture = 0;
  uint32_t m_TextureGeneration = 0;
};

}  // namespace Orvane::Engine
