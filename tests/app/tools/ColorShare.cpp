// color_share <png> <x0> <y0> <x1> <y1>: in the part of a picture between those fractions of its
// width and height (from the top-left corner), the share of pixels whose red, and whose blue,
// stands clear of the other two channels, printed as "red 0.123 blue 0.045". A window test reads
// with it what colour the squad is dressed in.
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: color_share <png> <x0> <y0> <x1> <y1>\n");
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
