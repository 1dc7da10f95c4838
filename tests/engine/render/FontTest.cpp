/*
 * Checks how Font lays text out as quads and how its glyph atlas fills. The fixture tests go
 * through one helper that leaves the latest quads in m_Quads, so each call replaces the quads of
 * the call before. Sizes are in line heights, with the anchor at the origin and y pointing up.
 * Loading failures are tested apart from the fixture, because they need no font.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.h"

using namespace Orvane::Engine;

namespace {

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    m_Font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error);
    // Skipping in SetUp keeps the test body from running, so the tests may use m_Font without a
    // null check.
    if (!m_Font) GTEST_SKIP() << error;
  }
  struct Box {
    // Starts inside out, so the first quad sets both corners; text without quads leaves it that
    // way.
    Vector2 min{1e9f}, max{-1e9f};
  };
  Box Lay(std::string_view text, TextAlignment alignment, Vector2* size = nullptr) {
    m_Quads.clear();
    const Vector2 s = m_Font->Layout(text, alignment, m_Quads);
    if (size) *size = s;
    Box box;
    for (const Font::Quad& q : m_Quads) box.min = glm::min(box.min, q.min), box.max = glm::max(box.max, q.max);
    return box;
  }
  std::unique_ptr<Font> m_Font;
  std::vector<Font::Quad> m_Quads;
};

TEST_F(FontTest, AlignmentPlacesTheLineAboutTheAnchor) {
  const Box left = Lay("Gate", TextAlignment::Left);
  const Box centre = Lay("Gate", TextAlignment::Center);
  const Box right = Lay("Gate", TextAlignment::Right);
  // Glyph quads reach past the ink by the distance field's spread.
  const float spread = Font::SDF_SPREAD / m_Font->LineHeight();
  // The first glyph starts almost at x = 0, so its quad starts one spread to the left. The
  // tolerance leaves room for the glyph's own side gap.
  EXPECT_NEAR(left.min.x, -spread, 0.03f);
  EXPECT_NEAR(right.max.x, spread, 0.03f);
  EXPECT_NEAR(centre.min.x, -centre.max.x, 0.05f);
  // Vertically the text sits on the anchor whatever the alignment.
  EXPECT_FLOAT_EQ(left.min.y, right.min.y);
  EXPECT_LT(centre.min.y, 0.0f);
  EXPECT_GT(centre.max.y, 0.0f);
}

TEST_F(FontTest, LinesStackDownAndTheBlockIsCentred) {
  Vector2 one, three;
  Lay("88", TextAlignment::Center, &one);
  const Box block = Lay("88\n88\n88", TextAlignment::Center, &three);
  EXPECT_FLOAT_EQ(one.y, 1.0f);
  EXPECT_FLOAT_EQ(three.y, 3.0f);
  // The width is that of the widest line, not a sum: three equal lines are as wide as one.
  EXPECT_FLOAT_EQ(one.x, three.x);
  EXPECT_NEAR(block.min.y, -block.max.y, 0.15f);
  ASSERT_EQ(m_Quads.size(), 6u);
  // Each line has two glyphs, so quads 0 and 2 are the first digits of lines one and two, exactly
  // one line height apart.
  EXPECT_NEAR(m_Quads[0].min.y - m_Quads[2].min.y, 1.0f, 1e-4f);
}

TEST_F(FontTest, UnknownAndMalformedCharactersShowAsQuestionMarks) {
  Lay("?", TextAlignment::Left);
  // A copy, because the next Lay() refills m_Quads.
  const Font::Quad question = m_Quads.at(0);
  // Not in the font (a CJK character); a lead byte alone; a byte never valid; a cut sequence.
  for (std::string_view text : {std::string_view("\xE4\xB8\xAD"), std::string_view("\xC3"), std::string_view("\xFF"),
                                std::string_view("\xE2\x82")}) {
    Lay(text, TextAlignment::Left);
    // One mark for each broken sequence, not for each byte: the two bytes of the cut sequence give
    // a single quad.
    ASSERT_EQ(m_Quads.size(), 1u);
    EXPECT_EQ(m_Quads[0].uvMin, question.uvMin);
  }
  // Known characters beyond ASCII are real glyphs.
  Lay("\xC3\xA9\xE2\x82\xAC", TextAlignment::Left);  // e acute, euro sign
  ASSERT_EQ(m_Quads.size(), 2u);
  EXPECT_NE(m_Quads[0].uvMin, question.uvMin);
  EXPECT_NE(m_Quads[1].uvMin, question.uvMin);
}

TEST_F(FontTest, GlyphsEnterTheAtlasOnFirstUseAndItGrowsWhenFull) {
  const uint64_t version = m_Font->AtlasVersion();
  Lay("A", TextAlignment::Left);
  EXPECT_GT(m_Font->AtlasVersion(), version);
  const uint64_t afterA = m_Font->AtlasVersion();
  Lay("AAAA", TextAlignment::Left);
  EXPECT_EQ(m_Font->AtlasVersion(), afterA);
  std::string many;
  // 336 characters, each two bytes in UTF-8: 0x100 becomes C4 80. None was laid out before, so all
  // of them need room in the atlas.
  for (uint32_t c = 0x100; c < 0x250; ++c) {
    many += static_cast<char>(0xC0 | (c >> 6));
    many += static_cast<char>(0x80 | (c & 0x3F));
  }
  const int height = m_Font->AtlasHeight();
  Lay(many, TextAlignment::Left);
  EXPECT_GT(m_Font->AtlasHeight(), height);
  // One element per texel, with no padding between rows, also after the atlas has grown.
  EXPECT_EQ(m_Font->Atlas().size(), static_cast<size_t>(m_Font->AtlasWidth()) * m_Font->AtlasHeight());
}

TEST(FontLoadTest, MissingOrBadFileNamesThePath) {
  std::string error;
  EXPECT_EQ(Font::Load("/no/such/Font.ttf", error), nullptr);
  EXPECT_NE(error.find("/no/such/Font.ttf"), std::string::npos);
  // A JSON file in place of a font must fail through the error string as well.
  EXPECT_EQ(Font::Load(ORVANE_TEST_FIXTURES_DIR "/render/assets/meshes/Soldier.json", error), nullptr);
  EXPECT_NE(error.find("Soldier.json"), std::string::npos);
}

}  // namespace
