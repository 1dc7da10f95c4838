/*
 * Checks how anchors, pivots, size deltas and the canvas scale turn into rectangles and screen
 * boxes, for screen canvases and for one standing in the world. The tests change a field, the
 * screen or a transform and then run a frame, which is when the change reaches the rectangles.
 * Version numbers serve as a recomputation counter: they must stay put when nothing affecting a
 * rectangle's size has changed. Screen boxes are in pixels, so expected values in canvas units are
 * multiplied by the scale.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::UiFixture;

namespace {

using RectTransformTest = UiFixture;

void ExpectBox(const Rect& box, Vector2 min, Vector2 max, const std::string& what) {
  EXPECT_NEAR(box.m_Min.x, min.x, 0.01f) << what;
  EXPECT_NEAR(box.m_Min.y, min.y, 0.01f) << what;
  EXPECT_NEAR(box.m_Max.x, max.x, 0.01f) << what;
  EXPECT_NEAR(box.m_Max.y, max.y, 0.01f) << what;
}

TEST_F(RectTransformTest, AnchorsPivotsAndTheScalerOnPhonesAndATablet) {
  struct Case {
    int width, height;
    // The scale is width / 1080 at match 0 and height / 1920 at match 1.
    float match, scale;
  };
  const Case cases[] = {
      {540, 960, 0.0f, 0.5f},
      {1080, 1920, 0.0f, 1.0f},
      {1080, 1920, 1.0f, 1.0f},
      {1536, 2048, 0.0f, 1536 / 1080.0f},
      {1536, 2048, 1.0f, 2048 / 1920.0f},
      // Halfway in logarithms: the geometric mean of the two.
      {1536, 2048, 0.5f, std::sqrt(1536 / 1080.0f * 2048 / 1920.0f)},
  };
  for (const Case& c : cases) {
    // The screen is set before the canvas is made, so its first layout already uses this size.
    Screen::Set(c.width, c.height, 300.0f);
    Canvas* canvas = MakeCanvas(c.match);
    // With stretched anchors the size delta is added to the parent's size: -40 leaves a margin of
    // 20 on each side.
    RectTransform* stretched = Child(*canvas, "Stretched", {0, 0}, {1, 1}, {0, 0}, {-40, -40});
    // Pinned to the top-right corner, 20 in and 30 down.
    RectTransform* corner = Child(*canvas, "Corner", {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {1, 1});
    // Hangs 10 under the middle of the corner box's bottom edge.
    RectTransform* under = Child(*corner, "Under", {0.5f, 0}, {0.5f, 0}, {0, -10}, {50, 50}, {0.5f, 1});
    Frames(1);
    const float s = c.scale, w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    const std::string what =
        std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match);
    EXPECT_NEAR(canvas->ScaleFactor(), s, 1e-5f) << what;
    EXPECT_NEAR(canvas->GetRectTransform()->Size().x, w / s, 0.01f) << what;
    ExpectBox(ScreenBox(*stretched), {20 * s, 20 * s}, {w - 20 * s, h - 20 * s}, what + " stretched");
    // The right edge is 20 in and the box 200 wide, so the left edge is 220 in; likewise 30 + 100
    // = 130 down to the bottom.
    ExpectBox(ScreenBox(*corner), {w - 220 * s, h - 130 * s}, {w - 20 * s, h - 30 * s}, what + " corner");
    // The corner box's middle is 20 + 100 = 120 in from the right. Its child starts 130 + 10 = 140
    // down and, being 50 high, ends at 190.
    const float middle = w - 120 * s;
    ExpectBox(ScreenBox(*under), {middle - 25 * s, h - 190 * s}, {middle + 25 * s, h - 140 * s}, what + " under");
    // The frame after Destroy lets the old canvas go before the next case sets another screen
    // size.
    Destroy(&canvas->GetSceneObject());
    Frames(1);
  }
}

TEST_F(RectTransformTest, RectanglesAreWorkedOutAgainOnlyWhenSomethingChanged) {
  Canvas* canvas = MakeCanvas();
  // The panel is the lower half of the canvas, 1080 x 960, and the label sits 5 inside it on every
  // side.
  RectTransform* panel = Child(*canvas, "Panel", {0, 0}, {1, 0.5f}, {0, 0}, {0, 0});
  RectTransform* label = Child(*panel, "Label", {0, 0}, {1, 1}, {0, 0}, {-10, -10});
  Frames(1);
  const uint32_t panelVersion = panel->Version(), labelVersion = label->Version();
  Frames(3);
  EXPECT_EQ(panel->Version(), panelVersion);
  EXPECT_EQ(label->Version(), labelVersion);
  // Moving the panel changes where it is, not its rectangle: the label keeps its own too.
  panel->m_AnchoredPosition = {0, 50};
  Frames(1);
  EXPECT_EQ(panel->Version(), panelVersion);
  EXPECT_EQ(label->Version(), labelVersion);
  EXPECT_NEAR(ScreenBox(*label).m_Min.y, 55.0f, 0.01f);
  // Half the width keeps the canvas 1080 units wide: nothing to work out again.
  Screen::Set(540, 960, 300.0f);
  Frames(1);
  EXPECT_EQ(panel->Version(), panelVersion);
  // A taller screen makes the canvas taller: both rectangles change, once.
  Screen::Set(540, 1200, 300.0f);
  // The scale stays 0.5 and the canvas becomes 1080 x 2400, so the panel is 1200 high and the
  // label 1190. The second frame shows that one change raises each version once and not on every
  // frame.
  Frames(2);
  EXPECT_EQ(panel->Version(), panelVersion + 1);
  EXPECT_EQ(label->Version(), labelVersion + 1);
  EXPECT_NEAR(label->GetRect().Height(), 1190.0f, 0.01f);
  // In canvas units the label runs from (5, 55) to (1075, 1245), the panel's shift of 50 included;
  // half of that is the box in pixels.
  ExpectBox(ScreenBox(*label), {2.5f, 27.5f}, {537.5f, 622.5f}, "after the resize");
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  Canvas* canvas = MakeCanvas();
  RectTransform* icon = Child(*canvas, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
  Frames(1);
  // Screen canvases map world units to pixels: a world position is a screen position.
  icon->GetTransform().SetPosition({100, 200, 0});
  Frames(1);
  // The anchor is the canvas centre at (540, 960), so the anchored position becomes (-440, -760).
  EXPECT_NEAR(icon->m_AnchoredPosition.x, 100 - 540.0f, 1e-3f);
  EXPECT_NEAR(icon->m_AnchoredPosition.y, 200 - 960.0f, 1e-3f);
  // The layout must take over the position set from code and not put the old one back.
  EXPECT_NEAR(icon->GetTransform().Position().x, 100.0f, 1e-3f);
  EXPECT_NEAR(ScreenBox(*icon).Center().y, 200.0f, 1e-3f);
}

TEST_F(RectTransformTest, AWorldCanvasStandsInTheWorldAndFacesTheCamera) {
  SceneObject* cameraObject = SceneObject::Create("Camera", &TestScene());
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<Camera>();
  cameraObject->GetTransform().SetEulerAngles({20, 30, 0});

  SceneObject* bar = SceneObject::Create("HealthBar", &TestScene());
  auto* canvas = bar->AddComponent<Canvas>();
  canvas->m_RenderMode = CanvasRenderMode::WorldSpace;
  canvas->m_FaceCamera = true;
  // Nothing here adds a RectTransform to the bar; it has to come with the Canvas.
  auto* rt = bar->Get<RectTransform>();
  rt->m_SizeDelta = {200, 40};
  bar->GetTransform().SetPosition({3, 2, 10});
  // At 0.01 units to the canvas unit, 200 x 40 becomes 2 x 0.4 in the world.
  bar->GetTransform().SetLocalScale(Vector3(0.01f));
  RectTransform* fill = Child(*canvas, "Fill", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
  Frames(1);
  // Both rotations are unit quaternions, so a dot product of 1 means they are equal: the canvas
  // takes on the camera's rotation instead of turning toward its position.
  EXPECT_NEAR(glm::dot(bar->GetTransform().Rotation(), cameraObject->GetTransform().Rotation()), 1.0f, 1e-4f);
  Vector3 corners[4];
  fill->GetWorldCorners(corners);
  // The fill is the left half: 1 world unit wide, 0.4 high, about the bar's centre.
  EXPECT_NEAR(glm::length(corners[1] - corners[0]), 1.0f, 1e-4f);
  EXPECT_NEAR(glm::length(corners[3] - corners[0]), 0.4f, 1e-4f);
  const Vector3 right = bar->GetTransform().Right();
  // Corner 1 is on the fill's right edge, which passes through the bar's centre, so its offset
  // along the bar's right axis is zero.
  EXPECT_NEAR(glm::dot(corners[1] - Vector3(3, 2, 10), right), 0.0f, 1e-4f);
}

}  // namespace
