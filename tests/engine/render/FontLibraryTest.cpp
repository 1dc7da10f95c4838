#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::LogCapture;

namespace {

// What the game's texts show: numbers in the short format, signs, arrows.
constexpr std::string_view GAME_TEXT = "LEVEL 12  +1.5K  x2 \u00D72 -40% \u2192 TAP TO PLAY! (Max) 9/10";

size_t Rasterised(FontLibrary& fonts) {
  return fonts.Get(false)->RasterisedCount() + fonts.Get(true)->RasterisedCount();
}

class FontLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!Font::Load(Font::DefaultFile(false), error)) GTEST_SKIP() << error;
    m_Before = Resources::Root();
  }
  void TearDown() override {
    Resources::SetRoot(m_Before);
    if (!m_Folder.empty()) std::filesystem::remove_all(m_Folder);
  }
  // A resource folder holding the shipped atlas, its index replaced by `index` when given.
  void UseFolder(const char* name, const std::string* index) {
    m_Folder = std::filesystem::temp_directory_path() / ("orvane-fonts-" + std::string(name));
    std::filesystem::remove_all(m_Folder);
    std::filesystem::create_directories(m_Folder / "fonts");
    const std::filesystem::path shipped = std::filesystem::path(ORVANE_TEST_ASSETS_DIR) / "fonts";
    std::filesystem::copy_file(shipped / "TextAtlas.png", m_Folder / "fonts" / "TextAtlas.png");
    if (index) std::ofstream(m_Folder / "fonts" / "TextAtlas.json") << *index;
    Resources::SetRoot(m_Folder);
  }
  std::filesystem::path m_Before, m_Folder;
};

// The shipped atlas was built from this machine's fonts: both faces load from it, into one
// atlas, and laying out the game's texts draws no glyph.
TEST_F(FontLibraryTest, TheAtlasBuiltAheadServesBothFacesWithoutDrawingAGlyph) {
  Resources::SetRoot(ORVANE_TEST_ASSETS_DIR);
  LogCapture log;
  FontLibrary fonts;
  ASSERT_NE(fonts.Get(true), nullptr);
  EXPECT_TRUE(fonts.UsedPrebuilt()) << (log.Lines().empty() ? "" : log.Lines().back());
  EXPECT_EQ(fonts.Get(false)->SharedAtlas(), fonts.Get(true)->SharedAtlas());
  std::vector<Font::Quad> quads;
  for (bool bold : {false, true}) fonts.Get(bold)->Layout(GAME_TEXT, TextAlignment::Center, quads);
  EXPECT_EQ(Rasterised(fonts), 0u);
  EXPECT_GT(quads.size(), 2 * 30u);
  // The glyphs read back are the ones a font draws for itself.
  std::string error;
  std::unique_ptr<Font> fresh = Font::Load(Font::DefaultFile(true), error);
  std::vector<Font::Quad> drawn;
  fresh->Layout(GAME_TEXT, TextAlignment::Center, drawn);
  quads.clear();
  fonts.Get(true)->Layout(GAME_TEXT, TextAlignment::Center, quads);
  ASSERT_EQ(quads.size(), drawn.size());
  for (size_t i = 0; i < quads.size(); ++i) {
    EXPECT_EQ(quads[i].min, drawn[i].min) << i;
    EXPECT_EQ(quads[i].max, drawn[i].max) << i;
  }
}

// An atlas that is missing, broken or made from other fonts is said in one line and the
// characters it would have held are drawn at load: play draws none either way.
TEST_F(FontLibraryTest, AnAtlasThatCannotServeIsSaidAndItsCharactersDrawnAtLoad) {
  std::string shipped, error;
  ASSERT_TRUE(
      Resources::ReadText(std::filesystem::path(ORVANE_TEST_ASSETS_DIR) / "fonts" / "TextAtlas.json", shipped, error));
  std::string otherFont = shipped, badGlyph = shipped;
  otherFont.replace(otherFont.find("\"hash\": \"") + 9, 4, "0000");
  badGlyph.replace(badGlyph.find("[33, "), 5, "[33, 5000, ");
  const std::string truncated = shipped.substr(0, shipped.size() / 2);
  struct Case {
    const char* name;
    const std::string* index;
    const char* said;
  };
  const Case cases[] = {{"missing", nullptr, "no text atlas built ahead"},
                        {"other-font", &otherFont, "built from another regular font file"},
                        {"bad-glyph", &badGlyph, "has a bad glyph"},
                        {"truncated", &truncated, "cannot be read"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseFolder(c.name, c.index);
    LogCapture log;
    FontLibrary fonts;
    ASSERT_NE(fonts.Get(false), nullptr);
    EXPECT_FALSE(fonts.UsedPrebuilt());
    EXPECT_EQ(log.Count(c.said), 1u) << (log.Lines().empty() ? "(no line)" : log.Lines().back());
    const size_t atLoad = Rasterised(fonts);
    EXPECT_GE(atLoad, 2 * 95u);
    std::vector<Font::Quad> quads;
    for (bool bold : {false, true}) fonts.Get(bold)->Layout(GAME_TEXT, TextAlignment::Left, quads);
    EXPECT_EQ(Rasterised(fonts), atLoad);
  }
}

}  // namespace
