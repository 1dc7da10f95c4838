// color_share <png> <x0> <y0> <x1> <y1>: in the part of a picture between those fractions of its
// width and height (from the top-left corner), the share of pixels whose red, and whose blue,
// stands clear of the other two channels, printed as "red 0.123 blue 0.045". A window test reads
// with it what colour the squad is dressed in.
// color_share --count MIN <png> #RRGGBB...: the pixels of the whole picture within a small
// distance of each colour, printed as "#RRGGBB count" a line each; exit 1 when a count is below
// MIN (a screenshot that must show those colours, as the report's charts do).
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int CountColours(int argc, char** argv) {
  const long minimum = std::atol(argv[2]);
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(argv[3], &width, &height, &channels, 3);
  if (!pixels) {
    std::fprintf(stderr, "color_share: cannot read %s\n", argv[3]);
    return 1;
  }
  // Within this many levels, summed over the three channels: antialiased edges fall outside.
  constexpr int NEAR = 24;
  bool enough = true;
  for (int k = 4; k < argc; ++k) {
    unsigned rgb = 0;
    if (std::strlen(argv[k]) != 7 || std::sscanf(argv[k], "#%6x", &rgb) != 1) {
      std::fprintf(stderr, "color_share: %s is not #RRGGBB\n", argv[k]);
      stbi_image_free(pixels);
      return 2;
    }
    const int cr = static_cast<int>(rgb >> 16), cg = static_cast<int>((rgb >> 8) & 0xFF),
              cb = static_cast<int>(rgb & 0xFF);
    long count = 0;
    for (long i = 0; i < static_cast<long>(width) * height; ++i) {
      const unsigned char* p = pixels + i * 3;
      count += std::abs(p[0] - cr) + std::abs(p[1] - cg) + std::abs(p[2] - cb) <= NEAR;
    }
    std::printf("%s %ld\n", argv[k], count);
    enough = enough && count >= minimum;
  }
  stbi_image_free(pixels);
  return enough ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::strcmp(argv[1], "--count") == 0) return CountColours(argc, argv);
  if (argc != 6) {
    std::fprintf(stderr,
                 "usage: color_share <png> <x0> <y0> <x1> <y1>\n"
                 "       color_share --count MIN <png> #RRGGBB...\n");
    return 2;
  }
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 3);
  if (!pixels) {
    std::fprintf(stderr, "color_share: cannot read %s\n", argv[1]);
    return 1;
  }
  const auto at = [](const char* text, int size) {
    return std::clamp(static_cast<int>(std::atof(text) * size), 0, size);
  };
  const int x0 = at(argv[2], width), y0 = at(argv[3], height), x1 = at(argv[4], width), y1 = at(argv[5], height);
  // A channel 80 levels above both others is that colour beyond doubt: lit uniforms are, the
  // lavender track and the grey shadows are not.
  constexpr int CLEAR = 80;
  long red = 0, blue = 0, all = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const unsigned char* p = pixels + (static_cast<long>(y) * width + x) * 3;
      const int r = p[0], g = p[1], b = p[2];
      red += r - std::max(g, b) > CLEAR;
      blue += b - std::max(r, g) > CLEAR;
      ++all;
    }
  stbi_image_free(pixels);
  std::printf("red %.4f blue %.4f\n", all ? static_cast<double>(red) / all : 0.0,
              all ? static_cast<double>(blue) / all : 0.0);
  return 0;
}
