#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Orvane::Engine {

// Image files (PNG, and whatever else stb_image reads) decoded on the CPU, for whoever packs
// or draws pixels of its own (sprite atlases, the overlay's textures).
class ImageFile {
 public:
  // RGBA, 8 bits a channel, rows top first. False, with the path and the reason in `error`,
  // for a file that cannot be read or decoded.
  static bool Read(const std::filesystem::path& path, std::vector<uint8_t>& rgba, int& width, int& height,
                   std::string& error);
};

}  // namespace Orvane::Engine
