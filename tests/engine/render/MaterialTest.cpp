/*
 * Follows a material's named values from JSON through lookups, setters and run-time copies, and
 * back to JSON. Assets come from the fixture folder by way of the database, while the reading and
 * writing tests drive the schema directly on local materials. Reading and validation share one
 * issue list, so a bad value may be reported by either step. The copy test also covers lifetime:
 * an image made by a camera is shared with the material that shows it.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderTexture.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::EngineFixture;

namespace {

class MaterialTest : public EngineFixture {
 protected:
  MaterialTest() : EngineFixture(std::filesystem::path(ORVANE_TEST_FIXTURES_DIR) / "render" / "assets") {
    RegisterRenderComponents();
  }
  // The database has to be loaded before the lookup. An asset of another type gives null through
  // the cast, and callers don't free the result.
  static Material* Load(std::string_view name) {
    AssetDatabase::Get().EnsureLoaded();
    return dynamic_cast<Material*>(AssetDatabase::Get().Find(name));
  }
};

TEST_F(MaterialTest, NamedValuesLoadFromDataAndFallBackWhenAbsent) {
  Material* bar = Load("Bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->m_Shader, "Fill");
  EXPECT_EQ(bar->GetColor("_BaseColor"), Color(0, 1, 0, 1));
  EXPECT_EQ(bar->GetColor("_BackColor"), Color(0, 0, 1, 1));
  EXPECT_FLOAT_EQ(bar->GetFloat("_Percent"), 1.0f);
  // The name is absent from the data, so the caller's fallback comes back instead.
  EXPECT_FLOAT_EQ(bar->GetFloat("_Missing", 0.5f), 0.5f);
  EXPECT_EQ(bar->GetColor("_Missing", Color::Black()), Color::Black());
  const std::string* texture = Load("ShowsMirror")->m_Textures.Find("_MainTex");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(*texture, "Mirror");
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(AssetDatabase::Get().Errors().empty()) << AssetDatabase::Get().Errors().front();
}

TEST_F(MaterialTest, SettersReplaceInPlaceAndMarkTheChange) {
  Material* red = Load("FlatRed");
  const uint64_t version = red->Version();
  red->SetColor("_BaseColor", Color(0, 0, 1));
  red->SetFloat("_Rim", 0.5f);
  EXPECT_GT(red->Version(), version);
  // Writing a name that is already there overwrites its entry, so the count stays at 1 instead of
  // growing to 2.
  EXPECT_EQ(red->m_Colors.Size(), 1u);
  EXPECT_EQ(red->GetColor("_BaseColor"), Color(0, 0, 1));
  EXPECT_TRUE(red->HasProperty("_Rim"));
}

// A renderer's own copy changes that renderer alone; a camera's own image is a new image of the
// same size, kept alive by the materials that show it after the camera has gone.
TEST_F(MaterialTest, RunTimeCopiesAreOwnedByTheirRendererAndCamera) {
  Material* shared = Load("FlatRed");
  Scene* scene = m_Runtime->Scenes().CreateScene("Copies");
  MeshRenderer* renderers[2];
  for (MeshRenderer*& r : renderers) {
    r = SceneObject::Create("Panel", scene)->AddComponent<MeshRenderer>();
    r->m_Material = shared;
  }
  Material* own = renderers[0]->InstantiateMaterial();
  EXPECT_NE(own, shared);
  // The first call makes the copy and later calls return that same one, so repeated calls don't
  // lose values already set on it.
  EXPECT_EQ(renderers[0]->InstantiateMaterial(), own);
  EXPECT_TRUE(renderers[0]->HasOwnMaterial());
  EXPECT_FALSE(renderers[1]->HasOwnMaterial());
  own->SetColor("_BaseColor", Color(0, 0, 1));
  EXPECT_EQ(renderers[0]->BaseColor(), Color(0, 0, 1));
  EXPECT_EQ(renderers[1]->BaseColor(), Color(1, 0, 0));
  EXPECT_EQ(own->m_Shader, "Unlit");

  auto* mirror = dynamic_cast<RenderTexture*>(AssetDatabase::Get().Find("Mirror"));
  auto* camera = SceneObject::Create("Eye", scene)->AddComponent<Camera>();
  camera->m_TargetTexture = mirror;
  std::shared_ptr<RenderTexture> image = camera->InstantiateTargetTexture();
  EXPECT_EQ(camera->m_TargetTexture, image.get());
  EXPECT_EQ(image->m_Width, mirror->m_Width);
  EXPECT_EQ(camera->InstantiateTargetTexture(), image);
  own->SetTexture("_MainTex", image);
  EXPECT_TRUE(own->HasTextures());
  std::weak_ptr<RenderTexture> watch = image;
  // With the local reference dropped and the camera destroyed, the material's reference is the
  // last one left. The weak pointer watches without keeping the image alive itself.
  image.reset();
  m_Runtime->DestroyNow(camera->GetSceneObject());
  EXPECT_FALSE(watch.expired());
  // The typed empty pointer selects the overload that takes an image, not a name. It removes the
  // entry, which releases the image at once.
  own->SetTexture("_MainTex", std::shared_ptr<RenderTexture>());
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(own->HasTextures());
}

TEST_F(MaterialTest, BadValuesAreReportedAndReplacedBySafeOnes) {
  struct Case {
    const char* json;
    const char* field;
  };
  // Each case breaks one field and names the path its error must contain; an entry inside a map is
  // given as map.key, such as m_Textures._MainTex.
  const Case cases[] = {
      {R"({"m_Shader": "../../etc/passwd"})", "m_Shader"},
      {R"({"m_Blend": 7})", "m_Blend"},
      {R"({"m_Textures": {"_MainTex": "../secret.png"}})", "m_Textures._MainTex"},
      {R"({"m_Colors": {"_BaseColor": "not a colour"}})", "m_Colors._BaseColor"},
      {R"({"m_Colors": ["#FF0000"]})", "m_Colors"},
  };
  for (const Case& c : cases) {
    Material material;
    LoadIssues issues;
    auto doc = JsonDocument::Parse(c.json);
    ASSERT_TRUE(doc);
    ReadContext ctx(issues);
    SchemaOf<Material>().Read(&material, doc->Root(), ctx);
    material.OnValidate(issues);
    ASSERT_TRUE(issues.HasErrors()) << c.json;
    EXPECT_NE(issues.Errors().front().find(c.field), std::string::npos) << issues.Errors().front();
    // These hold after every case, whichever field was broken: a blend of 7, for instance, must
    // end up at 2 or below, and a rejected texture leaves no entry behind.
    EXPECT_TRUE(Resources::IsSafeName(material.m_Shader));
    EXPECT_LE(static_cast<int>(material.m_Blend), 2);
    EXPECT_EQ(material.m_Textures.Find("_MainTex"), nullptr);
  }
}

TEST_F(MaterialTest, WrittenMaterialReadsBackTheSame) {
  Material original;
  original.m_Shader = "Unlit";
  original.SetColor("_BaseColor", Color(0.25f, 0.5f, 1.0f, 0.5f));
  original.SetFloat("_Rim", 0.3f);
  original.SetTexture("_MainTex", "textures/Grid.png");
  original.m_Blend = BlendMode::Additive;
  const std::string text = SchemaOf<Material>().Write(&original).Dump();
  Material copy;
  LoadIssues issues;
  auto doc = JsonDocument::Parse(text);
  ReadContext ctx(issues);
  SchemaOf<Material>().Read(&copy, doc->Root(), ctx);
  EXPECT_FALSE(issues.HasErrors());
  // Compared exactly, without a tolerance, so the text must carry enough digits for values such as
  // 0.3f to read back as the same float.
  EXPECT_EQ(copy.m_Colors, original.m_Colors);
  EXPECT_EQ(copy.m_Floats, original.m_Floats);
  EXPECT_EQ(copy.m_Textures, original.m_Textures);
  EXPECT_EQ(copy.m_Blend, BlendMode::Additive);
}

}  // namespace
