// Writes the text atlas built ahead (FontLibrary): the game's characters in DejaVu Sans and
// DejaVu Sans Bold, drawn into one signed-distance atlas, as <folder>/TextAtlas.png and .json.
// Run it after changing FontLibrary::PREBUILT_CHARACTERS or the font files:
//
//   font_atlas assets/fonts && tools/format_json.py assets/fonts/TextAtlas.json
#include <cstdio>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/render/FontLibrary.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: font_atlas FOLDER\n");
    return 2;
  }
  Orvane::Engine::Resources::SetRoot(ORVANE_ASSETS_DIR);
  std::string error;
  if (!Orvane::Engine::FontLibrary::WritePrebuilt(argv[1], error)) {
    std::fprintf(stderr, "font_atlas: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
