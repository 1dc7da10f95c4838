/*
 * Checks the quads an Image produces for its radial, linear, sliced and aspect-preserving modes,
 * and what it does when its sprite or the sprite list cannot be found. Each test makes an image of
 * known size on a new canvas, sets its public fields and reads Quads() again, so a changed field
 * has to show in the next call. Positions are compared in the image's own space, with the origin
 * at its centre, and texture coordinates against the sprite's own range. The missing-sprite tests
 * also count log messages, since the error must not repeat with every draw.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::UiFixture;

namespace {

class ImageTest : public UiFixture {
 protected:
  // A 200 x 100 image at the canvas centre: its rectangle runs from (-100, -50) to (100, 50).
  Image* MakeImage(const std::string& sprite, Vector2 size = {200, 100}) {
    RectTransform* rt = Child(*MakeCanvas(), "Image", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    auto* image = rt->GetSceneObject().AddComponent<Image>();
    image->m_Sprite = sprite;
    return image;
  }
  // Area of the quads as a share of the rectangle's.
  static float AreaShare(const std::vector<UiQuad>& quads, const Rect& rect) {
    // Shoelace formula: half the cross product of each edge's end points, summed around the quad.
    // It also works for quads collapsed to triangles. The absolute value is taken after the sum,
    // so either winding will do, but all quads must share it or their areas cancel out.
    float area = 0.0f;
    for (const UiQuad& q : quads)
      for (int i = 0; i < 4; ++i) {
        const Vector2 a = q.m_Position[i], b = q.m_Position[(i + 1) % 4];
        area += 0.5f * (a.x * b.y - b.x * a.y);
      }
    return std::fabs(area) / (rect.Width() * rect.Height());
  }
};

TEST_F(ImageTest, RadialFillSweepsFromItsOriginInItsDirection) {
  Image* image = MakeImage("Circle", {100, 100});
  image->m_Type = ImageType::Filled;
  image->m_FillMethod = FillMethod::Radial360;
  const Rect rect = image->GetRectTransform()->GetRect();
  // Each amount is a multiple of one eighth, because on a square the swept angle and the covered
  // area agree there. An amount of 0.1 would sweep 36 degrees but cover 0.5 * 50 * 50 * tan(36°) =
  // 908 of 10000, a share of about 0.091.
  for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.875f, 1.0f}) {
    image->m_FillAmount = amount;
    EXPECT_NEAR(AreaShare(image->Quads(), rect), amount, 1e-4f) << amount;
  }
  struct Case {
    // Going by the quarters expected below, 0 to 3 start at the bottom, right, top and left.
    int origin;
    bool clockwise;
    Vector2 quarter;  // the centre of the quarter a 0.25 fill covers
  };
  // From the bottom clockwise (as seen on screen) goes left first.
  for (const Case c : {Case{0, true, {-25, -25}}, Case{0, false, {25, -25}}, Case{1, true, {25, -25}},
                       Case{2, true, {25, 25}}, Case{3, false, {-25, -25}}}) {
    image->m_FillAmount = 0.25f;
    image->m_FillOrigin = c.origin;
    image->m_FillClockwise = c.clockwise;
    for (const UiQuad& q : image->Quads())
      for (const Vector2& p : q.m_Position) {
        // The rectangle runs from -50 to 50, so staying within 25 of the quarter's centre on both
        // axes keeps a corner inside that 50 x 50 quarter.
        EXPECT_LE(std::fabs(p.x - c.quarter.x), 25.0f + 1e-3f) << c.origin << " " << c.clockwise;
        EXPECT_LE(std::fabs(p.y - c.quarter.y), 25.0f + 1e-3f) << c.origin << " " << c.clockwise;
      }
  }
  // An empty fill gives no quads at all, not quads of zero area.
  image->m_FillAmount = 0.0f;
  EXPECT_TRUE(image->Quads().empty());
}

TEST_F(ImageTest, LinearFillsCutTheRectangleAndTheSpriteAlike) {
  Image* image = MakeImage("Pill");
  image->m_Type = ImageType::Filled;
  image->m_FillAmount = 0.3f;
  const Sprite* sprite = image->GetSprite();
  ASSERT_NE(sprite, nullptr);
  struct Case {
    FillMethod method;
    int origin;
    // Origin 1 fills from the far side, so 0.3 of the width covers 0.7 to 1.
    Vector2 min, max;  // the filled part, as fractions of the rectangle
  };
  for (const Case c :
       {Case{FillMethod::Horizontal, 0, {0, 0}, {0.3f, 1}}, Case{FillMethod::Horizontal, 1, {0.7f, 0}, {1, 1}},
        Case{FillMethod::Vertical, 0, {0, 0}, {1, 0.3f}}, Case{FillMethod::Vertical, 1, {0, 0.7f}, {1, 1}}}) {
    image->m_FillMethod = c.method;
    image->m_FillOrigin = c.origin;
    const std::vector<UiQuad>& quads = image->Quads();
    ASSERT_EQ(quads.size(), 1u);
    const Vector2 size(200, 100), origin(-100, -50);
    // Corner 0 is the minimum and corner 2 the maximum. Horizontal from origin 1 starts at -100 +
    // 0.7 * 200 = 40, and Vertical from origin 0 ends at -50 + 0.3 * 100 = -20. The texture
    // coordinates are cut at the same fractions, so the sprite is cropped and not squeezed.
    EXPECT_NEAR(quads[0].m_Position[0].x, origin.x + c.min.x * size.x, 1e-3f);
    EXPECT_NEAR(quads[0].m_Position[2].y, origin.y + c.max.y * size.y, 1e-3f);
    const Vector2 uvSpan = sprite->m_UvMax - sprite->m_UvMin;
    EXPECT_NEAR(quads[0].m_Uv[0].x, sprite->m_UvMin.x + c.min.x * uvSpan.x, 1e-5f);
    EXPECT_NEAR(quads[0].m_Uv[2].y, sprite->m_UvMin.y + c.max.y * uvSpan.y, 1e-5f);
  }
}

TEST_F(ImageTest, SlicedKeepsTheCornersAndStretchesTheRest) {
  Image* image = MakeImage("Panel", {300, 200});
  image->m_Type = ImageType::Sliced;
  const Sprite* sprite = image->GetSprite();
  ASSERT_NE(sprite, nullptr);
  const Vector4 border = sprite->m_Border;  // left, bottom, right, top
  const std::vector<UiQuad>& quads = image->Quads();
  // A 3 x 3 grid, with the bottom-left corner first and the top-right corner last.
  ASSERT_EQ(quads.size(), 9u);
  // Bottom-left corner: the border's size, the sprite's corner.
  EXPECT_NEAR(quads[0].m_Position[2].x - quads[0].m_Position[0].x, border.x, 1e-3f);
  EXPECT_NEAR(quads[0].m_Position[2].y - quads[0].m_Position[0].y, border.y, 1e-3f);
  EXPECT_EQ(quads[0].m_Uv[0], sprite->m_UvMin);
  // Top-right corner ends on the rectangle's and the sprite's corner.
  EXPECT_NEAR(quads[8].m_Position[2].x, 150.0f, 1e-3f);
  EXPECT_EQ(quads[8].m_Uv[2], sprite->m_UvMax);
  // Without the centre the eight border pieces remain.
  image->m_FillCenter = false;
  EXPECT_EQ(image->Quads().size(), 8u);
  // Narrower than its two borders: they shrink together.
  image->GetRectTransform()->m_SizeDelta = {border.x + border.z, 200};
  // The width is now half of the two side borders together, so both scale by 0.5. Borders of 30
  // and 50, for example, would leave a width of 40 and corners 15 and 25 wide.
  image->GetRectTransform()->m_SizeDelta.x *= 0.5f;
  image->m_FillCenter = true;
  const std::vector<UiQuad>& narrow = image->Quads();
  EXPECT_NEAR(narrow[0].m_Position[2].x - narrow[0].m_Position[0].x, border.x * 0.5f, 1e-3f);
}

TEST_F(ImageTest, PreservedAspectFitsTheSpriteInTheMiddle) {
  Image* image = MakeImage("Coin");
  image->m_PreserveAspect = true;
  const std::vector<UiQuad>& quads = image->Quads();
  ASSERT_EQ(quads.size(), 1u);
  // The square sprite is limited by the height of 100, so it is drawn 100 x 100 with 50 units free
  // on either side. The preferred size still comes from the sprite and not from the rectangle.
  EXPECT_NEAR(quads[0].m_Position[0].x, -50.0f, 1e-3f);
  EXPECT_NEAR(quads[0].m_Position[2].x, 50.0f, 1e-3f);
  EXPECT_EQ(image->PreferredSize(), Vector2(128, 128));
}

TEST_F(ImageTest, AMissingSpriteIsOneErrorAndDrawsWhite) {
  Image* image = MakeImage("NoSuchSprite");
  // Several frames and two direct calls give the failed lookup many chances to log; the count
  // below must still be one.
  Frames(3);
  const std::vector<UiQuad>& quads = image->Quads();
  image->Quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(image->Style().m_Texture, 0u);  // a flat quad, in the image's colour
  EXPECT_EQ(m_Log.Count("no sprite \"NoSuchSprite\""), 1u);
  EXPECT_TRUE(m_Log.Contains("Image on \"Canvas/Image\""));
}

TEST_F(ImageTest, AMissingSpriteListIsOneErrorAndEveryImageDrawsWhite) {
  // The folder is switched before the image exists, so its first lookup already meets the
  // unreadable list.
  UiRegistry::Current().Sprites().SetFolder(std::filesystem::path(ORVANE_TEST_FIXTURES_DIR) / "ui" / "nothing-here");
  Image* image = MakeImage("Coin");
  image->Quads();
  EXPECT_EQ(image->Style().m_Texture, 0u);
  EXPECT_EQ(m_Log.Count("cannot read"), 1u);
}

}  // namespace
