#include <gtest/gtest.h>

#include <stb_image.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextLabel.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::ColorNear;
using Orvane::Testing::RenderFixture;

namespace {

constexpr float TOLERANCE = 3.0f / 255.0f;
const Color RED(1, 0, 0);
const Color FOG(128 / 255.0f, 128 / 255.0f, 128 / 255.0f);

// The scene of RenderScene.json: a camera at (0, 1, 0) looking along +z, fog from 10 to 30,
// an unlit red box near (inside the fog's start) and one far, a label over them.
class RenderSystemTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped()) return;
    m_Scene = m_Runtime->Scenes().LoadSceneNow("RenderScene");
    ASSERT_NE(m_Scene, nullptr) << m_Log.Lines().back();
    m_Camera = Camera::Main();
    ASSERT_NE(m_Camera, nullptr);
  }
  SceneObject* Find(const char* path) const { return m_Scene->Find(path); }
  Vector3 ScreenOf(const Vector3& world) const { return m_Camera->WorldToScreen(world); }

  // Where the ray through pixel (x, y) meets the plane z = `planeZ`, and its distance from the lens.
  float DistanceToPlane(const Vector3& screen, float planeZ) const {
    Vector3 origin, direction;
    m_Camera->ScreenPointToRay(Vector2(std::floor(screen.x) + 0.5f, std::floor(screen.y) + 0.5f), origin, direction);
    const Vector3 hit = origin + direction * ((planeZ - origin.z) / direction.z);
    return glm::length(hit - m_Camera->GetTransform().Position());
  }

  Scene* m_Scene = nullptr;
  Camera* m_Camera = nullptr;
};

TEST_F(RenderSystemTest, TheContextIsOfTheKindAskedFor) {
  // The ES pass (ORVANE_TEST_GLES) must draw on GL ES, or it would only repeat the desktop one.
  const bool gles = TestOptions().m_Gles;
  EXPECT_EQ(m_Render->GlVersion().starts_with("OpenGL ES"), gles) << m_Render->GlVersion();
}

TEST_F(RenderSystemTest, SkyFollowsTheGradientByViewDirection) {
  Draw();
  const RenderSettings& settings = RenderSettings::Current();
  // Left of the top and bottom rows, right of the middle one: where no object stands.
  for (int y : {HEIGHT - 1, HEIGHT / 2, 2}) {
    const int x = y == HEIGHT / 2 ? WIDTH - 4 : 4;
    Vector3 origin, direction;
    m_Camera->ScreenPointToRay(Vector2(x + 0.5f, y + 0.5f), origin, direction);
    EXPECT_TRUE(ColorNear(PixelAt(x, y), settings.SkyColor(direction), TOLERANCE)) << "row " << y;
  }
  // Top and bottom really differ: the test above would pass on a flat sky of the mean colour.
  EXPECT_FALSE(ColorNear(PixelAt(4, HEIGHT - 1), PixelAt(4, 2), 0.2f));
}

TEST_F(RenderSystemTest, ObjectShowsItsColourWhereItStands) {
  Draw();
  // The near box is before the fog starts: its unlit colour exactly.
  EXPECT_TRUE(ColorNear(PixelAt(ScreenOf(Vector3(-1, 1, 4.5f))), RED, TOLERANCE));
  // Just beside it there is no red.
  EXPECT_FALSE(ColorNear(PixelAt(ScreenOf(Vector3(-1, 1, 4.5f)) + Vector3(60, 0, 0)), RED, 0.3f));
}

TEST_F(RenderSystemTest, LitColourFollowsTheSurfaceNormalUnderNonUniformScale) {
  // The grey ball squashed to an ellipsoid: where a pixel's ray meets it, the exact normal
  // gives the expected colour. Normals carried by the model matrix alone would tilt towards
  // the sides and come out measurably darker on the upper half.
  SceneObject* ball = Find("Ball");
  ball->Get<MeshRenderer>()->m_Mesh.m_Segments = 128;
  ball->GetTransform().SetLocalScale(Vector3(1.0f, 0.4f, 1.0f));
  Draw();
  const Vector3 centre = ball->GetTransform().Position(), radii(0.5f, 0.2f, 0.5f);
  const RenderSettings& settings = RenderSettings::Current();
  const Vector3 light = Find("Sun")->GetTransform().Forward();
  const float base = 0xB0 / 255.0f, intensity = 0.8f;
  for (const Vector3& offset : {Vector3(0, 0.15f, -0.3f), Vector3(0, 0.05f, -0.45f), Vector3(0.2f, -0.12f, -0.3f)}) {
    const Vector3 screen = ScreenOf(centre + offset);
    Vector3 origin, direction;
    m_Camera->ScreenPointToRay(Vector2(std::floor(screen.x) + 0.5f, std::floor(screen.y) + 0.5f), origin, direction);
    // Ray against the ellipsoid, in the space where it is a unit sphere.
    const Vector3 o = (origin - centre) / radii, d = direction / radii;
    const float b = glm::dot(o, d), c = glm::dot(o, o) - 1.0f, a = glm::dot(d, d);
    const float t = (-b - std::sqrt(b * b - a * c)) / a;
    const Vector3 local = origin + direction * t - centre;
    const Vector3 n = glm::normalize(local / (radii * radii));
    const Color ambient = Color::Lerp(settings.m_AmbientGroundColor, settings.m_AmbientColor, n.y * 0.5f + 0.5f);
    const float diffuse = std::max(0.0f, glm::dot(n, -light)) * intensity;
    const Color expected(std::min(1.0f, base * (ambient.r + diffuse)), std::min(1.0f, base * (ambient.g + diffuse)),
                         std::min(1.0f, base * (ambient.b + diffuse)));
    EXPECT_TRUE(ColorNear(PixelAt(screen), expected, 0.02f)) << "offset " << offset.x << ", " << offset.y;
  }
}

TEST_F(RenderSystemTest, FogBlendsWithDistance) {
  Draw();
  // Front face of the far box at z = 19: the ray's distance sets the linear fog amount.
  const Vector3 screen = ScreenOf(Vector3(2, 1, 19));
  const float amount = std::clamp((DistanceToPlane(screen, 19.0f) - 10.0f) / 20.0f, 0.0f, 1.0f);
  ASSERT_GT(amount, 0.3f);
  ASSERT_LT(amount, 0.7f);
  EXPECT_TRUE(ColorNear(PixelAt(screen), Color::Lerp(RED, FOG, amount), TOLERANCE));

  // Turned off at run time, the far box is plain red again.
  RenderSettings::Current().m_Fog = false;
  Draw();
  EXPECT_TRUE(ColorNear(PixelAt(screen), RED, TOLERANCE));
}

TEST_F(RenderSystemTest, HeightFogSinksLowObjectsIntoItsColour) {
  RenderSettings& settings = RenderSettings::Current();
  settings.m_Fog = false;
  settings.m_HeightFog = true;
  settings.m_HeightFogColor = Color(0, 1, 1);
  settings.m_HeightFogHeight = 1.0f;
  settings.m_HeightFogDensity = 2.0f;
  Draw();
  // The near box spans y 0.5 .. 1.5: its lower half is under the fog's height, its upper half not.
  const Color low = PixelAt(ScreenOf(Vector3(-1, 0.6f, 4.5f)));
  const float expected = 1.0f - std::exp(-2.0f * 0.4f);
  EXPECT_TRUE(ColorNear(low, Color::Lerp(RED, Color(0, 1, 1), expected), 4.0f / 255.0f));
  EXPECT_TRUE(ColorNear(PixelAt(ScreenOf(Vector3(-1, 1.4f, 4.5f))), RED, TOLERANCE));
}

TEST_F(RenderSystemTest, TextIsDrawnWhereItsLabelStands) {
  Draw();
  const Vector3 at = ScreenOf(Find("Label")->GetTransform().Position());
  const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
  // White glyph pixels and black outline pixels around the label's place, none far from it.
  EXPECT_GT(CountNear(x - 30, y - 20, x + 30, y + 20, Color::White(), 0.1f), 40);
  EXPECT_GT(CountNear(x - 30, y - 20, x + 30, y + 20, Color::Black(), 0.1f), 20);
  EXPECT_EQ(CountNear(x - 30, y + 40, x + 30, y + 80, Color::White(), 0.1f), 0);

  // A new text shows at once; an empty one shows nothing.
  auto* label = Find("Label")->Get<TextLabel>();
  label->SetText("");
  Draw();
  EXPECT_EQ(CountNear(x - 30, y - 20, x + 30, y + 20, Color::White(), 0.1f), 0);
}

// "_Fade" in a renderer's block lets what stands behind it show through, in proportion; at 0
// the renderer is not drawn at all. Faded or not, renderers of one mesh and material share a
// draw per kind.
TEST_F(RenderSystemTest, AFadedRendererShowsWhatStandsBehindIt) {
  const Color blue(0, 0, 1);
  SceneObject* wall = SceneObject::Create("Wall", m_Scene);
  wall->GetTransform().SetPosition(Vector3(-1, 1, 7));
  wall->GetTransform().SetLocalScale(Vector3(3.0f));
  auto* back = wall->AddComponent<MeshRenderer>();
  back->m_Material = Find("Near")->Get<MeshRenderer>()->m_Material;
  back->SetColor("_BaseColor", blue);
  auto* front = Find("Near")->Get<MeshRenderer>();
  const Vector3 at = ScreenOf(Vector3(-1, 1, 4.5f));
  struct Case {
    float fade;
    Color seen;
  };
  for (const Case c : {Case{1.0f, RED}, Case{0.5f, Color(0.5f, 0.0f, 0.5f)}, Case{0.0f, blue}}) {
    front->SetFloat("_Fade", c.fade);
    Draw();
    EXPECT_TRUE(ColorNear(PixelAt(at), c.seen, 0.02f)) << "fade " << c.fade;
  }
  // Faded to nothing it costs no draw: only the wall's batch and the far box's remain.
  const int32_t drawn = m_Render->LastFrameStats().m_Instances;
  front->SetFloat("_Fade", 1.0f);
  Draw();
  EXPECT_EQ(m_Render->LastFrameStats().m_Instances, drawn + 1);
}

// A label drawn on top shows through the box standing before it; one that is not hides behind
// it, and a label faded to nothing shows nowhere.
TEST_F(RenderSystemTest, ALabelOnTopShowsThroughWhatStandsBeforeIt) {
  auto* label = Find("Label")->Get<TextLabel>();
  const Vector3 at = ScreenOf(Find("Label")->GetTransform().Position());
  const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
  SceneObject* screen = SceneObject::Create("Screen", m_Scene);
  screen->GetTransform().SetPosition(Vector3(0, 2.6f, 6));
  screen->GetTransform().SetLocalScale(Vector3(3.0f, 2.0f, 0.2f));
  screen->AddComponent<MeshRenderer>()->m_Material = Find("Near")->Get<MeshRenderer>()->m_Material;
  struct Case {
    bool onTop;
    float fade;
    bool shows;
  };
  for (const Case c : {Case{false, 1.0f, false}, Case{true, 1.0f, true}, Case{true, 0.0f, false}}) {
    label->m_OnTop = c.onTop;
    label->m_Fade = c.fade;
    Draw();
    EXPECT_EQ(CountNear(x - 30, y - 20, x + 30, y + 20, Color::White(), 0.1f) > 40, c.shows)
        << "on top " << c.onTop << ", fade " << c.fade;
  }
}

TEST_F(RenderSystemTest, SharedMeshAndMaterialDrawInOneCallWhateverTheCount) {
  for (const char* name : {"Near", "Far", "Ball", "Soldier", "Label"}) Find(name)->SetActive(false);
  auto* material = dynamic_cast<Material*>(AssetDatabase::Get().Find("FlatRed"));
  ASSERT_NE(material, nullptr);
  std::vector<MeshRenderer*> renderers;
  for (int count : {1, 40, 400}) {
    while (static_cast<int>(renderers.size()) < count) {
      const int i = static_cast<int>(renderers.size());
      SceneObject* box = SceneObject::Create("Box", m_Scene);
      // A 20 x 20 grid before the fog starts; the outer columns fall outside the view.
      box->GetTransform().SetPosition(Vector3(((i % 20) - 9.5f) * 0.25f, 1.0f + ((i / 20 % 20) - 9.5f) * 0.25f, 9.0f));
      box->GetTransform().SetLocalScale(Vector3(0.2f));
      auto* renderer = box->AddComponent<MeshRenderer>();
      renderer->m_Material = material;
      renderers.push_back(renderer);
    }
    Draw();
    EXPECT_EQ(m_Render->LastFrameStats().m_Batches, 1) << count << " boxes";
    EXPECT_EQ(m_Render->LastFrameStats().m_Instances + m_Render->LastFrameStats().m_Culled, count);
  }
  // A per-renderer tint stays in the same draw, and each instance shows its own colour.
  renderers[0]->SetColor("_BaseColor", Color(0, 0, 1));
  Draw();
  EXPECT_EQ(m_Render->LastFrameStats().m_Batches, 1);
  EXPECT_TRUE(ColorNear(PixelAt(ScreenOf(renderers[0]->GetTransform().Position())), Color(0, 0, 1), 0.02f));
  EXPECT_TRUE(ColorNear(PixelAt(ScreenOf(renderers[1]->GetTransform().Position())), RED, 0.02f));
}

// Materials that differ only in the values that travel per instance share a look: boxes of two
// sizes and two such materials, and a ball tinted by its property block, draw in one merged
// call, each at its own size in its own colour.
TEST_F(RenderSystemTest, ShapesOfOneLookDrawInOneCallEachAtItsSizeInItsColour) {
  for (const char* name : {"Near", "Far", "Ball", "Soldier", "Label"}) Find(name)->SetActive(false);
  std::unique_ptr<Material> red = std::make_unique<Material>(), green = std::make_unique<Material>();
  red->m_Shader = green->m_Shader = "Unlit";
  red->SetColor("_BaseColor", RED);
  green->SetColor("_BaseColor", Color(0, 1, 0));
  struct Shape {
    Vector3 position;
    MeshSource mesh;
    Material* material;
    const Color* tint;
    Color expected;
  };
  const Color blue(0, 0, 1);
  MeshSource small, wide, ball;
  small.m_Size = Vector3(0.4f);
  wide.m_Size = Vector3(1.2f, 0.4f, 0.4f);
  ball.m_Primitive = PrimitiveType::Sphere;
  ball.m_Radius = 0.3f;
  const Shape shapes[] = {{{-1.2f, 1.6f, 6}, small, red.get(), nullptr, RED},
                          {{0.6f, 1.6f, 6}, wide, green.get(), nullptr, Color(0, 1, 0)},
                          {{0, 0.4f, 6}, ball, red.get(), &blue, blue}};
  for (const Shape& shape : shapes) {
    SceneObject* object = SceneObject::Create("Shape", m_Scene);
    object->GetTransform().SetPosition(shape.position);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->m_Mesh = shape.mesh;
    renderer->m_Material = shape.material;
    if (shape.tint) renderer->SetColor("_BaseColor", *shape.tint);
  }
  Draw();
  const RenderStats& stats = m_Render->LastFrameStats();
  EXPECT_EQ(stats.m_MeshDrawCalls, 1);
  EXPECT_EQ(stats.m_MergedDraws, 1);
  EXPECT_EQ(stats.m_Batches, 2);  // the unit box and the sphere
  for (const Shape& shape : shapes)
    EXPECT_TRUE(ColorNear(PixelAt(ScreenOf(shape.position - Vector3(0, 0, 0.2f))), shape.expected, TOLERANCE));
  // The wide box reaches 0.6 to each side, the small one only 0.2.
  EXPECT_TRUE(ColorNear(PixelAt(ScreenOf(Vector3(0.6f + 0.5f, 1.6f, 5.8f))), Color(0, 1, 0), TOLERANCE));
  EXPECT_FALSE(ColorNear(PixelAt(ScreenOf(Vector3(-1.2f + 0.5f, 1.6f, 5.8f))), RED, 0.3f));
}

// Transparent quads of two looks at three depths: where they overlap on screen they draw
// farthest first, one call each (the nearest red one ends on top); where they do not, the red
// ones go into one call though a blue one stands between them in depth.
TEST_F(RenderSystemTest, TransparentDrawsGoFarthestFirstAndGatherWhereNothingBetweenOverlaps) {
  for (const char* name : {"Near", "Far", "Ball", "Soldier", "Label"}) Find(name)->SetActive(false);
  std::unique_ptr<Material> red = std::make_unique<Material>(), blue = std::make_unique<Material>();
  for (Material* m : {red.get(), blue.get()}) {
    m->m_Shader = "Unlit";
    m->m_Blend = BlendMode::Transparent;
    m->m_DoubleSided = true;
  }
  // Another look than the red one's: it culls its back faces.
  blue->m_DoubleSided = false;
  red->SetColor("_BaseColor", Color(1, 0, 0, 0.8f));
  blue->SetColor("_BaseColor", Color(0, 0, 1, 0.8f));
  struct Case {
    const char* name;
    float x[3];
    int meshDraws;
  };
  const Case cases[] = {{"overlapping", {0, 0, 0}, 3}, {"apart", {-1.4f, 0, 1.4f}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SceneObject*> quads;
    const float depths[3] = {7, 6, 5};
    Material* materials[3] = {red.get(), blue.get(), red.get()};
    for (int i = 0; i < 3; ++i) {
      SceneObject* quad = SceneObject::Create("Quad", m_Scene);
      quad->GetTransform().SetPosition(Vector3(c.x[i], 1, depths[i]));
      auto* renderer = quad->AddComponent<MeshRenderer>();
      renderer->m_Mesh.m_Primitive = PrimitiveType::Quad;
      renderer->m_Mesh.m_Size = Vector3(1.0f);
      renderer->m_Material = materials[i];
      quads.push_back(quad);
    }
    Draw();
    EXPECT_EQ(m_Render->LastFrameStats().m_MeshDrawCalls, c.meshDraws);
    const Color nearest = PixelAt(ScreenOf(Vector3(c.x[2], 1, 5)));
    EXPECT_GT(nearest.r, 0.7f);
    EXPECT_LT(nearest.b, 0.3f);
    if (c.x[1] != c.x[2]) EXPECT_GT(PixelAt(ScreenOf(Vector3(c.x[1], 1, 6))).b, 0.7f);
    for (SceneObject* quad : quads) Destroy(quad);
    Draw();
  }
}

// A cheaper quality draws the 3D picture at half the window's size and stretches it over the
// window: the picture read back keeps the window's size and the objects their places.
TEST_F(RenderSystemTest, ALowerQualityDrawsSmallerAndStretchesOverTheWindow) {
  m_Render->SetQuality(QualityLevel::Low, false);
  Draw();
  EXPECT_EQ(m_Width, WIDTH);
  EXPECT_EQ(m_Height, HEIGHT);
  EXPECT_TRUE(ColorNear(PixelAt(ScreenOf(Vector3(-1, 1, 4.5f))), RED, TOLERANCE));
  EXPECT_FALSE(ColorNear(PixelAt(ScreenOf(Vector3(-1, 1, 4.5f)) + Vector3(60, 0, 0)), RED, 0.3f));
  // Back to the highest level, as the window was made.
  m_Render->SetQuality(QualityLevel::High, false);
  Draw();
  EXPECT_TRUE(ColorNear(PixelAt(ScreenOf(Vector3(-1, 1, 4.5f))), RED, TOLERANCE));
}

TEST_F(RenderSystemTest, MissingShaderIsReportedOnceWithItsPathAndTheRestStillDraws) {
  SceneObject* broken = SceneObject::Create("Broken", m_Scene);
  broken->GetTransform().SetPosition(Vector3(0, 1, 3));
  broken->AddComponent<MeshRenderer>()->m_Material = dynamic_cast<Material*>(AssetDatabase::Get().Find("NoSuchShader"));
  Draw();
  Draw();
  EXPECT_EQ(m_Log.Count("DoesNotExist.vert"), 1u);
  EXPECT_TRUE(ColorNear(PixelAt(ScreenOf(Vector3(-1, 1, 4.5f))), RED, TOLERANCE));
}

TEST_F(RenderSystemTest, CameraDrawsIntoARenderTextureThatAMaterialShows) {
  auto* mirror = dynamic_cast<RenderTexture*>(AssetDatabase::Get().Find("Mirror"));
  ASSERT_NE(mirror, nullptr);
  SceneObject* eye = SceneObject::Create("Mirror Camera", m_Scene);
  auto* camera = eye->AddComponent<Camera>();
  camera->m_Clear = CameraClear::SolidColor;
  camera->m_BackgroundColor = Color(0, 1, 0);
  camera->m_TargetTexture = mirror;
  SceneObject* screen = SceneObject::Create("Screen", m_Scene);
  screen->GetTransform().SetPosition(Vector3(0, 1, 3));
  auto* renderer = screen->AddComponent<MeshRenderer>();
  renderer->m_Mesh.m_Primitive = PrimitiveType::Quad;
  renderer->m_Material = dynamic_cast<Material*>(AssetDatabase::Get().Find("ShowsMirror"));
  Draw();
  std::vector<uint8_t> image;
  int w = 0, h = 0;
  ASSERT_TRUE(m_Render->ReadRenderTexture(*mirror, image, w, h));
  EXPECT_EQ(w, 32);
  EXPECT_EQ(image[1], 255);
  EXPECT_EQ(image[0], 0);
  EXPECT_TRUE(ColorNear(PixelAt(ScreenOf(Vector3(0, 1, 3))), Color(0, 1, 0), TOLERANCE));
}

// Two cameras with images of their own, each shown by its own material copy: each screen shows
// its own camera's colour. A camera whose picture nothing on screen shows costs no pass, unless
// it is to draw regardless.
TEST_F(RenderSystemTest, TextureCamerasDrawOnlyWhileTheirPictureIsShown) {
  const Color colors[] = {Color(0, 1, 0), Color(0, 0, 1)};
  Camera* cameras[2];
  SceneObject* screens[2];
  for (int i = 0; i < 2; ++i) {
    cameras[i] = SceneObject::Create("Eye", m_Scene)->AddComponent<Camera>();
    cameras[i]->m_Clear = CameraClear::SolidColor;
    cameras[i]->m_BackgroundColor = colors[i];
    cameras[i]->m_TargetTexture = dynamic_cast<RenderTexture*>(AssetDatabase::Get().Find("Mirror"));
    screens[i] = SceneObject::Create("Screen", m_Scene);
    screens[i]->GetTransform().SetPosition(Vector3(i ? 0.7f : -0.7f, 1, 3));
    auto* renderer = screens[i]->AddComponent<MeshRenderer>();
    renderer->m_Mesh.m_Primitive = PrimitiveType::Quad;
    renderer->m_Mesh.m_Size = Vector3(1.2f, 1.2f, 1.0f);
    renderer->m_Material = dynamic_cast<Material*>(AssetDatabase::Get().Find("ShowsMirror"));
    renderer->InstantiateMaterial()->SetTexture("_MainTex", cameras[i]->InstantiateTargetTexture());
  }
  Draw();
  EXPECT_EQ(m_Render->LastFrameStats().m_TextureCameras, 2);
  EXPECT_EQ(m_Render->LastFrameStats().m_TextureCamerasSkipped, 0);
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(ColorNear(PixelAt(ScreenOf(screens[i]->GetTransform().Position())), colors[i], TOLERANCE)) << i;

  // Behind the main camera, and off its layers: nothing sees either screen.
  screens[0]->GetTransform().SetPosition(Vector3(0, 1, -5));
  m_Camera->m_CullingMask = ~(1 << 3);
  screens[1]->SetLayer(3);
  Draw();
  EXPECT_EQ(m_Render->LastFrameStats().m_TextureCameras, 0);
  EXPECT_EQ(m_Render->LastFrameStats().m_TextureCamerasSkipped, 2);
  const int calls = m_Render->LastFrameStats().m_DrawCalls;
  cameras[0]->m_RenderWhenUnseen = true;
  Draw();
  EXPECT_EQ(m_Render->LastFrameStats().m_TextureCameras, 1);
  EXPECT_GT(m_Render->LastFrameStats().m_DrawCalls, calls);
}

// Cameras drawing into one picture: a pass that a later camera clears and draws anew in the same
// part is left out, and the picture is the later camera's as before; one that only adds to the
// picture, or draws another part of it, keeps its pass.
TEST_F(RenderSystemTest, APassThatALaterCameraDrawsOverIsLeftOut) {
  auto* mirror = dynamic_cast<RenderTexture*>(AssetDatabase::Get().Find("Mirror"));
  ASSERT_NE(mirror, nullptr);
  const Color colors[] = {Color(0, 1, 0), Color(0, 0, 1)};
  Camera* cameras[2];
  for (int i = 0; i < 2; ++i) {
    cameras[i] = SceneObject::Create("Eye", m_Scene)->AddComponent<Camera>();
    cameras[i]->m_Clear = CameraClear::SolidColor;
    cameras[i]->m_BackgroundColor = colors[i];
    cameras[i]->m_TargetTexture = mirror;
    cameras[i]->m_Depth = static_cast<float>(i);
  }
  SceneObject* screen = SceneObject::Create("Screen", m_Scene);
  screen->GetTransform().SetPosition(Vector3(0, 1, 3));
  auto* renderer = screen->AddComponent<MeshRenderer>();
  renderer->m_Mesh.m_Primitive = PrimitiveType::Quad;
  renderer->m_Material = dynamic_cast<Material*>(AssetDatabase::Get().Find("ShowsMirror"));
  const struct {
    CameraClear laterClear;
    Vector4 laterViewport;
    int32_t passes;
  } cases[] = {{CameraClear::SolidColor, Vector4(0, 0, 1, 1), 1},
               {CameraClear::Sky, Vector4(0, 0, 1, 1), 1},
               {CameraClear::DepthOnly, Vector4(0, 0, 1, 1), 2},
               {CameraClear::SolidColor, Vector4(0.5f, 0, 0.5f, 1), 2}};
  for (const auto& c : cases) {
    cameras[1]->m_Clear = c.laterClear;
    cameras[1]->m_Viewport = c.laterViewport;
    Draw();
    const int32_t index = static_cast<int32_t>(&c - cases);
    EXPECT_EQ(m_Render->LastFrameStats().m_TextureCameras, c.passes) << index;
    EXPECT_EQ(m_Render->LastFrameStats().m_TextureCamerasSkipped, 2 - c.passes) << index;
  }
  // Drawn over, the first camera's colour never shows; the later camera's fills the picture.
  cameras[1]->m_Clear = CameraClear::SolidColor;
  cameras[1]->m_Viewport = Vector4(0, 0, 1, 1);
  Draw();
  std::vector<uint8_t> image;
  int w = 0, h = 0;
  ASSERT_TRUE(m_Render->ReadRenderTexture(*mirror, image, w, h));
  EXPECT_EQ(image[1], 0);
  EXPECT_EQ(image[2], 255);
  // Switched off, the later camera leaves the picture to the first again.
  cameras[1]->SetEnabled(false);
  Draw();
  EXPECT_EQ(m_Render->LastFrameStats().m_TextureCameras, 1);
  ASSERT_TRUE(m_Render->ReadRenderTexture(*mirror, image, w, h));
  EXPECT_EQ(image[1], 255);
}

// A quad turned away from the camera is culled from behind; facing the camera, it shows.
TEST_F(RenderSystemTest, ARendererThatFacesTheCameraTurnsToIt) {
  SceneObject* sign = SceneObject::Create("Sign", m_Scene);
  sign->GetTransform().SetPosition(Vector3(0.8f, 1.5f, 3));
  sign->GetTransform().SetLocalEulerAngles(Vector3(0, 180, 0));
  auto* renderer = sign->AddComponent<MeshRenderer>();
  renderer->m_Mesh.m_Primitive = PrimitiveType::Quad;
  renderer->m_Mesh.m_Size = Vector3(0.6f, 0.6f, 1.0f);
  renderer->m_Material = dynamic_cast<Material*>(AssetDatabase::Get().Find("Bar"));
  const Vector3 at = ScreenOf(Vector3(0.8f, 1.5f, 3));
  Draw();
  EXPECT_FALSE(ColorNear(PixelAt(at), Color(0, 1, 0), 0.1f));
  renderer->m_FaceCamera = true;
  Draw();
  EXPECT_TRUE(ColorNear(PixelAt(at), Color(0, 1, 0), TOLERANCE));
}

// The bulge shader pushes the middle of a surface out towards its normal by _Percent: flat, a
// box just in front hides the middle; bulged, the middle comes out in front of the box.
TEST_F(RenderSystemTest, BulgeShaderSwellsTheSurfaceByItsPercent) {
  SceneObject* panel = SceneObject::Create("Panel", m_Scene);
  panel->GetTransform().SetPosition(Vector3(0, 1, 4));
  panel->GetTransform().SetLocalEulerAngles(Vector3(-90, 0, 0));
  auto* renderer = panel->AddComponent<MeshRenderer>();
  renderer->m_Mesh.m_Primitive = PrimitiveType::Plane;
  renderer->m_Mesh.m_Size = Vector3(2.0f, 1.0f, 2.0f);
  renderer->m_Mesh.m_Segments = 16;
  renderer->m_Material = dynamic_cast<Material*>(AssetDatabase::Get().Find("Bulge"));
  SceneObject* block = SceneObject::Create("Block", m_Scene);
  block->GetTransform().SetPosition(Vector3(0, 1, 3.6f));
  block->GetTransform().SetLocalScale(Vector3(0.3f, 0.3f, 0.1f));
  block->AddComponent<MeshRenderer>()->m_Material = dynamic_cast<Material*>(AssetDatabase::Get().Find("FlatRed"));
  const Vector3 middle = ScreenOf(Vector3(0, 1, 3.6f)), side = ScreenOf(Vector3(-0.8f, 1.6f, 4));
  renderer->SetFloat("_Percent", 0.0f);
  Draw();
  EXPECT_TRUE(ColorNear(PixelAt(middle), RED, TOLERANCE));
  EXPECT_GT(PixelAt(side).g, 0.3f);
  renderer->SetFloat("_Percent", 1.0f);
  Draw();
  EXPECT_GT(PixelAt(middle).g, 0.3f);
  EXPECT_LT(PixelAt(middle).r, 0.1f);
}

// The morph path: two renderers of one mesh with blend shapes share a draw, each mixing the
// shapes in by its own weights on the GPU (an inflated ball covers four times the pixels).
TEST_F(RenderSystemTest, BlendShapeWeightsMorphEachInstanceInOneDraw) {
  for (const char* name : {"Near", "Far", "Ball", "Soldier", "Label"}) Find(name)->SetActive(false);
  MeshRenderer* balls[2];
  for (int i = 0; i < 2; ++i) {
    SceneObject* ball = SceneObject::Create("Puff", m_Scene);
    ball->GetTransform().SetPosition(Vector3(i ? 1.2f : -1.2f, 1, 8));
    balls[i] = ball->AddComponent<MeshRenderer>();
    balls[i]->m_Mesh.m_Asset = "Puff";
    balls[i]->m_Material = dynamic_cast<Material*>(AssetDatabase::Get().Find("FlatRed"));
  }
  const auto redPixels = [&](int side) {
    return side ? CountNear(WIDTH / 2, 0, WIDTH - 1, HEIGHT - 1, RED, 0.05f)
                : CountNear(0, 0, WIDTH / 2 - 1, HEIGHT - 1, RED, 0.05f);
  };
  Draw();
  const int flat = redPixels(0);
  EXPECT_GT(flat, 100);
  EXPECT_NEAR(redPixels(1), flat, flat * 0.05);
  balls[1]->SetBlendShapeWeight(0, 100);
  Draw();
  EXPECT_EQ(m_Render->LastFrameStats().m_Batches, 1);
  EXPECT_NEAR(redPixels(0), flat, flat * 0.05);
  EXPECT_NEAR(static_cast<double>(redPixels(1)) / flat, 4.0, 0.4);
  // The stretch lifts the top of the ball: the pixel above it turns red.
  const Vector3 above = ScreenOf(Vector3(-1.2f, 1.9f, 8));
  EXPECT_FALSE(ColorNear(PixelAt(above), RED, 0.05f));
  balls[0]->SetBlendShapeWeight(1, 100);
  Draw();
  EXPECT_TRUE(ColorNear(PixelAt(above), RED, 0.05f));
}

TEST_F(RenderSystemTest, FillShaderSplitsTheBarAtItsPercent) {
  SceneObject* bar = SceneObject::Create("Bar", m_Scene);
  bar->GetTransform().SetPosition(Vector3(0, 1, 3));
  auto* renderer = bar->AddComponent<MeshRenderer>();
  renderer->m_Mesh.m_Primitive = PrimitiveType::Quad;
  renderer->m_Mesh.m_Size = Vector3(2.0f, 0.5f, 1.0f);
  renderer->m_Material = dynamic_cast<Material*>(AssetDatabase::Get().Find("Bar"));
  renderer->SetFloat("_Percent", 0.25f);
  Draw();
  EXPECT_TRUE(ColorNear(PixelAt(ScreenOf(Vector3(-0.8f, 1, 3))), Color(0, 1, 0), TOLERANCE));
  EXPECT_TRUE(ColorNear(PixelAt(ScreenOf(Vector3(0.5f, 1, 3))), Color(0, 0, 1), TOLERANCE));
}

TEST_F(RenderSystemTest, ParticlesShowAfterABurst) {
  SceneObject* sparks = SceneObject::Create("Sparks", m_Scene);
  sparks->GetTransform().SetPosition(Vector3(0, 1, 4));
  auto* burst = sparks->AddComponent<ParticleBurst>();
  burst->m_Speed = Vector2(0.0f, 0.2f);
  burst->m_Size = Vector2(0.5f, 0.5f);
  burst->m_Gravity = Vector3(0.0f);
  burst->m_ColorOverLife.SetKeys({{Color(1, 1, 0), 0.0f}}, {{1.0f, 0.0f}});
  Draw();
  EXPECT_EQ(m_Render->LastFrameStats().m_Particles, 0);
  burst->Play();
  Draw();
  EXPECT_EQ(m_Render->LastFrameStats().m_Particles, burst->m_Count);
  EXPECT_TRUE(ColorNear(PixelAt(ScreenOf(Vector3(0, 1, 4))), Color(1, 1, 0), 0.05f));
}

TEST_F(RenderSystemTest, ScreenshotIsAPngOfTheLastFrame) {
  Draw();
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "orvane_render_screenshot.png";
  ASSERT_TRUE(m_Render->SaveScreenshot(path));
  int w = 0, h = 0, channels = 0;
  stbi_uc* png = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, WIDTH);
  EXPECT_EQ(h, HEIGHT);
  EXPECT_TRUE(std::equal(m_Pixels.begin(), m_Pixels.end(), png));
  stbi_image_free(png);
  std::filesystem::remove(path);

  std::string error;
  EXPECT_FALSE(m_Render->SaveScreenshot("/no/such/folder/shot.png", &error));
  EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos);
}

TEST_F(RenderSystemTest, PreRenderChangesApplyToThatCameraAlone) {
  // A listener turns fog off while the main camera draws and back on afterwards.
  const int before = Camera::PreRender().Add([this](Camera& c) {
    if (&c == m_Camera) RenderSettings::Current().m_Fog = false;
  });
  const int after = Camera::PostRender().Add([this](Camera& c) {
    if (&c == m_Camera) RenderSettings::Current().m_Fog = true;
  });
  Draw();
  Camera::PreRender().Remove(before);
  Camera::PostRender().Remove(after);
  EXPECT_TRUE(RenderSettings::Current().m_Fog);
  EXPECT_TRUE(ColorNear(PixelAt(ScreenOf(Vector3(2, 1, 19))), RED, TOLERANCE));
}

}  // namespace
