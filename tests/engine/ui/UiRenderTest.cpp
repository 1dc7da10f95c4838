#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiRegistry.h"
#include "engine/ui/UiText.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::ColorNear;
using Orvane::Testing::RenderFixture;

namespace {

const Color BACKGROUND(0.1f, 0.2f, 0.4f);
const Color RED(1, 0, 0);

// A 180 x 320 off-screen surface: a 1080 x 1920 canvas at a sixth, over a camera's flat clear.
class UiRenderTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped()) return;
    RegisterUiComponents();
    UiRegistry::Current().Sprites().SetFolder(std::filesystem::path(ORVANE_TEST_ASSETS_DIR) / "sprites");
    SceneObject* camera = SceneObject::Create("Camera", &TestScene());
    camera->SetTag("MainCamera");
    auto* c = camera->AddComponent<Camera>();
    c->m_Clear = CameraClear::SolidColor;
    c->m_BackgroundColor = BACKGROUND;
    m_Canvas = MakeCanvas("Canvas");
  }
  Canvas* MakeCanvas(const char* name) {
    SceneObject* object = SceneObject::Create(name, &TestScene());
    object->AddComponent<CanvasScaler>();
    return object->AddComponent<Canvas>();
  }
  // An object at the canvas centre offset by `position`, canvas units.
  static SceneObject* Place(Component& parent, const char* name, Vector2 position, Vector2 size) {
    SceneObject* object = parent.GetSceneObject().CreateChild(name);
    auto* rt = object->AddComponent<RectTransform>();
    rt->m_AnchoredPosition = position;
    rt->m_SizeDelta = size;
    return object;
  }
  static Image* AddImage(SceneObject& object, const char* sprite, ImageType type = ImageType::Simple) {
    auto* image = object.AddComponent<Image>();
    image->m_Sprite = sprite;
    image->m_Type = type;
    return image;
  }
  int OverlayCalls() const { return m_Render->LastFrameStats().m_OverlayDrawCalls; }

  Canvas* m_Canvas = nullptr;
};

TEST_F(UiRenderTest, APanelATextAndAnImageInOneDrawCall) {
  SceneObject* panel = Place(*m_Canvas, "Panel", {0, 0}, {900, 900});
  AddImage(*panel, "Panel", ImageType::Sliced);
  auto* text = Place(*panel->Get<RectTransform>(), "Number", {0, 200}, {800, 300})->AddComponent<UiText>();
  text->SetNumber(88);
  text->m_FontSize = 300;
  text->m_Color = RED;
  text->m_OutlineWidth = 0.08f;
  text->m_OutlineColor = Color::Black();
  AddImage(*Place(*panel->Get<RectTransform>(), "Coin", {0, -200}, {300, 300}), "Coin");
  Draw();
  // Centre x = 90; the panel spans 15..165 by 85..235 on screen.
  EXPECT_TRUE(ColorNear(PixelAt(5, 160), BACKGROUND, 0.02f));
  EXPECT_TRUE(ColorNear(PixelAt(30, 160), Color::White(), 0.02f));              // panel, beside everything
  EXPECT_TRUE(ColorNear(PixelAt(90, 127), Color(0.91f, 0.64f, 0.09f), 0.06f));  // the star of the coin
  // The number: red ink with a dark rim round it.
  EXPECT_GT(CountNear(50, 175, 130, 215, RED, 0.1f), 150);
  EXPECT_GT(CountNear(50, 175, 130, 215, Color::Black(), 0.15f), 60);
  EXPECT_EQ(OverlayCalls(), 1);
  EXPECT_EQ(m_Render->LastFrameStats().m_OverlayQuads, 9 + 2 + 1);
  // The same frame again allocates nothing new in the overlay and draws the same.
  Draw();
  EXPECT_EQ(OverlayCalls(), 1);
}

TEST_F(UiRenderTest, BatchesBreakOnlyWhereTheClipChangesOrACanvasEnds) {
  // Five quads in a row: one call.
  for (int i = 0; i < 5; ++i)
    AddImage(*Place(*m_Canvas, "Icon", {-400.0f + 200.0f * i, 600}, {150, 150}), i % 2 ? "Coin" : "Lock");
  Draw();
  EXPECT_EQ(OverlayCalls(), 1);
  // A masked window between them: before, inside, after.
  SceneObject* window = Place(*m_Canvas, "Window", {0, 0}, {400, 400});
  window->AddComponent<Mask>();
  AddImage(*window, "Rounded", ImageType::Sliced);
  AddImage(*Place(*window->Get<RectTransform>(), "Big", {0, 0}, {800, 200}), "Pill", ImageType::Sliced);
  AddImage(*Place(*m_Canvas, "After", {0, -600}, {200, 200}), "Circle");
  Draw();
  EXPECT_EQ(OverlayCalls(), 3);
  // The clipped bar stops at the window's edge (x = 90 +- 33 px).
  EXPECT_TRUE(ColorNear(PixelAt(90 + 30, 160), Color::White(), 0.05f));
  EXPECT_TRUE(ColorNear(PixelAt(90 + 40, 160), BACKGROUND, 0.05f));
  // A second canvas drawn the same way carries on the last batch; one on a camera is apart.
  Canvas* second = MakeCanvas("Second");
  AddImage(*Place(*second, "Top", {0, -800}, {200, 100}), "Pill", ImageType::Sliced);
  Draw();
  EXPECT_EQ(OverlayCalls(), 3);
  second->m_RenderMode = CanvasRenderMode::ScreenSpaceCamera;
  second->SetCamera(Camera::Main());
  Draw();
  EXPECT_EQ(OverlayCalls(), 4);
}

TEST_F(UiRenderTest, ACanvasOnAnInterfaceCameraCoversThatCamerasViewport) {
  // An interface camera over the right half, drawn after the scene camera, clearing depth only.
  SceneObject* eye = SceneObject::Create("UICamera", &TestScene());
  auto* camera = eye->AddComponent<Camera>();
  camera->m_Depth = 1;
  camera->m_Clear = CameraClear::DepthOnly;
  camera->m_Viewport = {0.5f, 0.0f, 0.5f, 1.0f};
  m_Canvas->m_RenderMode = CanvasRenderMode::ScreenSpaceCamera;
  m_Canvas->SetCamera(camera);
  SceneObject* cover = Place(*m_Canvas, "Cover", {0, 0}, {0, 0});
  cover->Get<RectTransform>()->SetAnchors({0, 0}, {1, 1});
  AddImage(*cover, "")->m_Color = RED;
  Draw();
  EXPECT_TRUE(ColorNear(PixelAt(45, 160), BACKGROUND, 0.02f));
  EXPECT_TRUE(ColorNear(PixelAt(135, 160), RED, 0.02f));
  EXPECT_NEAR(m_Canvas->ScaleFactor(), 90.0f / 1080.0f, 1e-6f);
  // With its camera off the canvas falls back to the whole window.
  camera->SetEnabled(false);
  Draw();
  EXPECT_TRUE(ColorNear(PixelAt(45, 160), RED, 0.02f));
}

TEST_F(UiRenderTest, AWorldCanvasDrawsWhereItStandsInTheScene) {
  SceneObject* camera = TestScene().Find("Camera");
  camera->GetTransform().SetPosition({0, 0, -10});
  SceneObject* bar = SceneObject::Create("Bar", &TestScene());
  auto* canvas = bar->AddComponent<Canvas>();
  canvas->m_RenderMode = CanvasRenderMode::WorldSpace;
  bar->Get<RectTransform>()->m_SizeDelta = {300, 100};
  bar->GetTransform().SetLocalScale(Vector3(0.01f));
  AddImage(*bar, "")->m_Color = RED;
  // Read-outs over many objects: world canvases drawn alike share their draw call.
  for (int i = 0; i < 20; ++i) {
    SceneObject* other = SceneObject::Create("Other", &TestScene());
    other->AddComponent<Canvas>()->m_RenderMode = CanvasRenderMode::WorldSpace;
    other->GetTransform().SetPosition({-3.0f + 0.3f * i, 2, 0});
    other->GetTransform().SetLocalScale(Vector3(0.002f));
    AddImage(*other, "Pill", ImageType::Sliced);
  }
  Draw();
  const Vector3 centre = Camera::Main()->WorldToScreen({0, 0, 0});
  EXPECT_TRUE(ColorNear(PixelAt(centre), RED, 0.02f));
  EXPECT_EQ(OverlayCalls(), 1);
}

// A preview: two cameras paint a picture (green below, red above) that a raw image shows the
// right way up, opaque whatever alpha the cameras wrote. The cameras draw only while the
// picture shows, and a new texture made for the picture (a new size) shows at once.
TEST_F(UiRenderTest, ARawImageShowsACamerasPictureTheRightWayUpWhileItShows) {
  RenderTexture picture;
  picture.m_Width = 32;
  picture.m_Height = 32;
  const Color GREEN(0, 1, 0);
  for (const auto& [color, viewport] :
       {std::pair{GREEN, Vector4(0, 0, 1, 1)}, std::pair{RED, Vector4(0, 0.5f, 1, 0.5f)}}) {
    auto* camera = SceneObject::Create("Eye", &TestScene())->AddComponent<Camera>();
    camera->m_Clear = CameraClear::SolidColor;
    camera->m_BackgroundColor = Color(color.r, color.g, color.b, 0.0f);
    camera->m_Viewport = viewport;
    camera->m_Depth = viewport.y;
    camera->m_TargetTexture = &picture;
  }
  SceneObject* frame = Place(*m_Canvas, "Preview", {0, 0}, {600, 600});
  auto* image = frame->AddComponent<RawImage>();
  image->m_Texture = &picture;
  Draw();
  // The image spans 40..140 by 110..210 on screen.
  EXPECT_TRUE(ColorNear(PixelAt(90, 130), GREEN, 0.02f));
  EXPECT_TRUE(ColorNear(PixelAt(90, 190), RED, 0.02f));
  EXPECT_TRUE(ColorNear(PixelAt(20, 160), BACKGROUND, 0.02f));
  EXPECT_EQ(m_Render->LastFrameStats().m_TextureCameras, 2);

  picture.m_Width = 64;  // the cache makes a new texture
  Draw();
  EXPECT_TRUE(ColorNear(PixelAt(90, 190), RED, 0.02f));

  frame->SetActive(false);
  Draw();
  EXPECT_EQ(m_Render->LastFrameStats().m_TextureCameras, 0);
  EXPECT_EQ(m_Render->LastFrameStats().m_TextureCamerasSkipped, 2);
  EXPECT_TRUE(ColorNear(PixelAt(90, 190), BACKGROUND, 0.02f));
}

}  // namespace
