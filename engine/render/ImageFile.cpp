/*
 * Decodes an image file with stb_image into a caller's vector and frees the library's buffer.
 */
#include "engine/render/ImageFile.h"

#include <algorithm>

#include <stb_image.h>

namespace Orvane::Engine {

bool ImageFile::Read(const std::filesystem::path& path, std::vector<uint8_t>& rgba, int& width, int& height,
                     std::string& error) {
  int channels = 0;
  // Asking for 4 channels makes stb_image convert grey or RGB files to RGBA; `channels` receives
  // the file's own count.
  stbi_uc* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    error = "cannot read " + path.string() + " (" + (reason ? reason : "unknown") + ")";
    // On failure the size reads as zero, while `rgba` keeps its old contents.
    width = height = 0;
    return false;
  }
  rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(pixels);
  return true;
}

}  // namespace Orvane::Engine
