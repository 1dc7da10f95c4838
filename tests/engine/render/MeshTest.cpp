/*
 * Checks mesh data from the primitive builders, through appending and model files, to what a
 * MeshRenderer shows. A shared helper judges winding and normals, and the library tests resolve a
 * MeshSource by shape or by model name against the fixture folder. Many checks compare pointers,
 * because equal requests must give the very same mesh. The last tests cover blend shapes, both
 * evaluated on a loaded model and merged when parts are appended.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::EngineFixture;

namespace {

// Every triangle faces the way its vertices' normals point, and the normals point away from
// the shape's centre: culling keeps the outside and lighting lights it.
void ExpectOutwardFacing(const MeshData& mesh, const char* name) {
  // A failed assertion here leaves only this helper; the calling test goes on with its next case.
  ASSERT_TRUE(mesh.Problem().empty()) << name << ": " << mesh.Problem();
  ASSERT_GT(mesh.TriangleCount(), 0u) << name;
  int wrong = 0;
  for (size_t i = 0; i + 2 < mesh.m_Indices.size(); i += 3) {
    const uint32_t a = mesh.m_Indices[i], b = mesh.m_Indices[i + 1], c = mesh.m_Indices[i + 2];
    // The cross product of two edges points to one side of the triangle according to its winding;
    // swapping two indices reverses it. Its length is twice the area.
    const Vector3 face =
        glm::cross(mesh.m_Positions[b] - mesh.m_Positions[a], mesh.m_Positions[c] - mesh.m_Positions[a]);
    // A triangle with no area has no direction to compare.
    if (glm::length(face) < 1e-8f) continue;  // pole triangles of round shapes
    // Left as a sum, since only the signs of the dot products matter.
    const Vector3 normal = mesh.m_Normals[a] + mesh.m_Normals[b] + mesh.m_Normals[c];
    const Vector3 middle = (mesh.m_Positions[a] + mesh.m_Positions[b] + mesh.m_Positions[c]) / 3.0f;
    // The first test ties the winding to the normals, the second ties the normals to the outside.
    // With only the first, a shape turned completely inside out would pass.
    if (glm::dot(face, normal) <= 0.0f || glm::dot(normal, middle - mesh.BoundsCenter()) <= 0.0f) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << name;
}

TEST(MeshTest, PrimitivesFaceOutwardAndHaveTheirSize) {
  struct Case {
    const char* name;
    MeshData mesh;
    // Half the size along each axis, as the shapes are centred on the origin.
    Vector3 extent;
  };
  // The capsule's height includes its caps: height 2 gives a half extent of 1. The short capsule's
  // height of 0.2 is less than its diameter of 1, so it ends up as a sphere of radius 0.5.
  const Case cases[] = {
      {"box", Primitives::Box(Vector3(1, 2, 3)), Vector3(0.5f, 1.0f, 1.5f)},
      {"sphere", Primitives::Sphere(0.5f, 16), Vector3(0.5f)},
      {"cylinder", Primitives::Cylinder(0.5f, 2.0f, 12), Vector3(0.5f, 1.0f, 0.5f)},
      {"capsule", Primitives::Capsule(0.25f, 2.0f, 10), Vector3(0.25f, 1.0f, 0.25f)},
      {"short capsule", Primitives::Capsule(0.5f, 0.2f, 8), Vector3(0.5f)},
  };
  for (const Case& c : cases) {
    ExpectOutwardFacing(c.mesh, c.name);
    Vector3 high(0.0f);
    for (const Vector3& p : c.mesh.m_Positions) high = glm::max(high, glm::abs(p));
    EXPECT_NEAR(high.x, c.extent.x, 1e-4f) << c.name;
    EXPECT_NEAR(high.y, c.extent.y, 1e-4f) << c.name;
    EXPECT_NEAR(high.z, c.extent.z, 1e-4f) << c.name;
  }
  // Flat shapes face their documented side.
  for (const Vector3& n : Primitives::Plane(4, 4, 3).m_Normals) EXPECT_EQ(n, Vector3(0, 1, 0));
  for (const Vector3& n : Primitives::Quad(1, 1).m_Normals) EXPECT_EQ(n, Vector3(0, 0, -1));
}

TEST(MeshTest, AppendPlacesTintsAndKeepsMirroredPartsOutward) {
  MeshData mesh;
  const MeshData box = Primitives::Box(Vector3(1));
  mesh.Append(box, Matrix4(1.0f));
  // A mirrored copy: positions flip, and so must the winding.
  Matrix4 mirror(1.0f);
  // Negates x, then moves by 5: x = 0.5 lands on 4.5. The copy spans 4.5 to 5.5 and stays clear of
  // the first box.
  mirror[0][0] = -1.0f;
  mirror[3] = Vector4(5, 0, 0, 1);
  mesh.Append(box, mirror, Color(1, 0, 0));
  mesh.Finish();
  EXPECT_EQ(mesh.VertexCount(), 2 * box.VertexCount());
  // The first part came without a tint, yet once a part has one, every vertex needs a colour; the
  // earlier vertices count as white.
  ASSERT_EQ(mesh.m_Colors.size(), mesh.VertexCount());
  EXPECT_EQ(mesh.m_Colors.front(), Color::White());
  EXPECT_EQ(mesh.m_Colors.back(), Color(1, 0, 0));
  MeshData second;
  // The mirrored part is cut out because the outward check measures from the centre of the bounds,
  // and the centre of both boxes together lies between them.
  second.m_Positions.assign(mesh.m_Positions.begin() + box.VertexCount(), mesh.m_Positions.end());
  second.m_Normals.assign(mesh.m_Normals.begin() + box.VertexCount(), mesh.m_Normals.end());
  // Indices of the second part count from the start of the whole mesh, so the first part's vertex
  // count is taken off again.
  for (size_t i = box.m_Indices.size(); i < mesh.m_Indices.size(); ++i)
    second.m_Indices.push_back(mesh.m_Indices[i] - static_cast<uint32_t>(box.VertexCount()));
  second.Finish();
  ExpectOutwardFacing(second, "mirrored box");
}

class MeshLibraryTest : public EngineFixture {
 protected:
  MeshLibraryTest() : EngineFixture(std::filesystem::path(ORVANE_TEST_FIXTURES_DIR) / "render" / "assets") {
    // Starts empty, so a mesh resolved by an earlier test cannot answer a request of this one.
    MeshLibrary::Get().Clear();
  }
  static std::shared_ptr<const MeshData> Model(const char* name) {
    MeshSource source;
    source.m_Asset = name;
    return MeshLibrary::Get().Resolve(source);
  }
};

TEST_F(MeshLibraryTest, ModelFilesCombineTheirPartsIntoOneColouredMesh) {
  auto soldier = Model("Soldier");
  ASSERT_NE(soldier, nullptr);
  // These repeat the shapes of the model's three parts. Only their vertex counts are compared, so
  // the parts' positions do not matter here.
  MeshSource capsule{.m_Primitive = PrimitiveType::Capsule, .m_Radius = 0.3f, .m_Height = 1.2f};
  MeshSource head{.m_Primitive = PrimitiveType::Sphere, .m_Radius = 0.22f};
  MeshSource gun{.m_Primitive = PrimitiveType::Box, .m_Size = Vector3(0.1f, 0.1f, 0.6f)};
  const size_t expected = MeshLibrary::BuildPrimitive(capsule).VertexCount() +
                          MeshLibrary::BuildPrimitive(head).VertexCount() +
                          MeshLibrary::BuildPrimitive(gun).VertexCount();
  EXPECT_EQ(soldier->VertexCount(), expected);
  // The colour #3366FF: 0x33 is 51, and 51 / 255 = 0.2; 0x66 gives 0.4.
  EXPECT_EQ(soldier->m_Colors.front(), Color(0x33 / 255.0f, 0x66 / 255.0f, 1.0f));
  EXPECT_NEAR(soldier->BoundsCenter().y, 0.81f, 0.02f);
  // Asked again, the same mesh comes back: renderers of one model share one draw.
  EXPECT_EQ(Model("Soldier"), soldier);
  EXPECT_TRUE(m_Log.Lines().empty());
}

TEST_F(MeshLibraryTest, RawTrianglesGetNormalsFromTheirWinding) {
  auto wedge = Model("Wedge");
  ASSERT_NE(wedge, nullptr);
  EXPECT_EQ(wedge->TriangleCount(), 4u);
  // The face on the x = 0 side, wound clockwise seen from -x, points to -x.
  EXPECT_LT(wedge->m_Normals[0].x, 0.0f);
  // The x = 0 face alone would give (-1, 0, 0). Negative y and z as well show that the normal
  // blends the faces meeting at this vertex.
  EXPECT_LT(wedge->m_Normals[0].y, 0.0f);
  EXPECT_LT(wedge->m_Normals[0].z, 0.0f);
}

TEST_F(MeshLibraryTest, BrokenModelsAreLoggedOnceAndShowAsABox) {
  struct Case {
    const char* name;
    // A piece of the expected log line. For a model that contains itself, the line spells out the
    // chain of names in the order they were entered.
    const char* fault;
  };
  const Case cases[] = {{"Broken", "index 7 is out of range"},
                        {"Typo", "m_Positon"},
                        {"Loop", "model \"Loop\" contains itself: Loop -> Loop"},
                        // Ten copies of itself: a depth limit alone would load it 10^8 times.
                        {"Swarm", "model \"Swarm\" contains itself: Swarm -> Swarm"},
                        {"TickA", "model \"TickA\" contains itself: TickA -> TickB -> TickA"},
                        {"Nowhere", "no model file"},
                        {"BadShape", "blend shape \"Dent\": 2 position offsets"},
                        {"../scenes/RenderScene", "not a model name"}};
  // The fallback is recognised by its vertex count, so a broken model is visible in the scene and
  // callers get no null.
  const size_t boxVertices = Primitives::Box(Vector3(1)).VertexCount();
  for (const Case& c : cases) {
    // Emptied for each case, so the count below covers this model's two requests and nothing else.
    m_Log.Clear();
    auto mesh = Model(c.name);
    ASSERT_NE(mesh, nullptr) << c.name;
    EXPECT_EQ(mesh->VertexCount(), boxVertices) << c.name;
    // The second request must stay silent: a renderer may ask every frame and would otherwise
    // flood the log.
    Model(c.name);
    ASSERT_EQ(m_Log.Lines().size(), 1u) << c.name;
    EXPECT_NE(m_Log.Lines()[0].find(c.fault), std::string::npos) << m_Log.Lines()[0];
  }
}

TEST_F(MeshLibraryTest, EqualShapesShareAMeshWhateverTheirUnusedFields) {
  MeshSource a{.m_Primitive = PrimitiveType::Sphere, .m_Radius = 0.5f, .m_Height = 2.0f, .m_Segments = 16};
  MeshSource b = a;
  // A sphere uses neither its size nor its height, so these must not take part in the comparison
  // of sources. The radius changed further down must.
  b.m_Size = Vector3(9);
  b.m_Height = 7.0f;
  EXPECT_EQ(MeshLibrary::Get().Resolve(a), MeshLibrary::Get().Resolve(b));
  b.m_Radius = 0.6f;
  EXPECT_NE(MeshLibrary::Get().Resolve(a), MeshLibrary::Get().Resolve(b));
  // No shape at all is a valid choice and gives null, unlike a broken model, which gives a box.
  EXPECT_EQ(MeshLibrary::Get().Resolve(MeshSource{.m_Primitive = PrimitiveType::None}), nullptr);
}

TEST_F(MeshLibraryTest, RendererFollowsItsSourceAndTakesAMeshMadeInCode) {
  SceneObject* object = SceneObject::Create("Thing", &TestScene());
  auto* renderer = object->AddComponent<MeshRenderer>();
  const MeshData* box = renderer->Mesh();
  ASSERT_NE(box, nullptr);
  // Written straight to the field with no call to announce it, so Mesh() has to notice the change
  // by itself.
  renderer->m_Mesh.m_Primitive = PrimitiveType::Sphere;
  EXPECT_NE(renderer->Mesh(), box);
  auto custom = std::make_shared<const MeshData>(Primitives::Quad(1, 1));
  renderer->SetMesh(custom);
  EXPECT_EQ(renderer->Mesh(), custom.get());
  renderer->SetMesh(nullptr);
  // Taking the custom mesh away brings back the source as it stands now, the sphere, and not the
  // box from the start.
  EXPECT_EQ(renderer->Mesh()->VertexCount(), Primitives::Sphere(0.5f).VertexCount());
}

// A model's shapes: an inflation along the normals and a stretch about a pivot, mixed by weight;
// the bounds hold the mesh at any mix; the renderer's weights, by index or from a clip by name.
TEST_F(MeshLibraryTest, BlendShapesMixByWeightAndBoundTheMorphedMesh) {
  auto puff = Model("Puff");
  ASSERT_NE(puff, nullptr);
  ASSERT_EQ(puff->m_BlendShapes.size(), 2u);
  EXPECT_EQ(puff->BlendShapeIndex("Stretch"), 1);
  EXPECT_EQ(puff->BlendShapeIndex("Dent"), -1);
  EXPECT_EQ(puff->Problem(), "");
  struct Case {
    // Weights are percentages: 100 applies a shape's offsets in full.
    float puff, stretch;
    float radiusXZ, top, bottom;  // of the morphed sphere
  };
  // Puff adds 0.5 along the normals, so weight 50 gives 0.5 + 0.25 = 0.75. Stretch doubles the
  // height about y = -0.5: the top goes from 0.5 to 1.5 and the bottom stays. Together the offsets
  // add up: the top is 0.5 + 0.5 + 1 = 2, the bottom -0.5 - 0.5 = -1.
  const Case cases[] = {{0, 0, 0.5f, 0.5f, -0.5f},
                        {100, 0, 1.0f, 1.0f, -1.0f},
                        {50, 0, 0.75f, 0.75f, -0.75f},
                        {0, 100, 0.5f, 1.5f, -0.5f},
                        {100, 100, 1.0f, 2.0f, -1.0f}};
  std::vector<Vector3> positions, normals;
  for (const Case& c : cases) {
    const float weights[] = {c.puff, c.stretch};
    puff->EvaluateBlendShapes(weights, 2, positions, &normals);
    float side = 0.0f, top = -9.0f, bottom = 9.0f;
    for (const Vector3& p : positions) {
      side = std::max(side, std::hypot(p.x, p.z));
      top = std::max(top, p.y), bottom = std::min(bottom, p.y);
      const float reach = glm::length(p - puff->BoundsCenter());
      // One fixed radius has to hold for every mix, or a morphed mesh could be culled while still
      // in view.
      EXPECT_LE(reach, puff->BoundsRadius() + 1e-4f);
    }
    EXPECT_NEAR(side, c.radiusXZ, 0.02f) << c.puff << "/" << c.stretch;
    EXPECT_NEAR(top, c.top, 1e-3f) << c.puff << "/" << c.stretch;
    EXPECT_NEAR(bottom, c.bottom, 1e-3f) << c.puff << "/" << c.stretch;
    for (const Vector3& n : normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
  }
  // Stretched upwards, a normal on the side of the sphere tilts towards the equator's plane.
  const float stretched[] = {0, 100};
  puff->EvaluateBlendShapes(stretched, 2, positions, &normals);
  // Leaves out the pole and the equator, where the normal keeps its direction. In between, a
  // normal of (0.6, 0.8) on a sphere stretched to twice its height becomes (0.6, 0.4), or y = 0.55
  // at unit length.
  for (size_t i = 0; i < positions.size(); ++i)
    if (puff->m_Positions[i].y > 0.2f && std::hypot(puff->m_Positions[i].x, puff->m_Positions[i].z) > 0.2f)
      EXPECT_LT(normals[i].y, puff->m_Normals[i].y);

  SceneObject* object = SceneObject::Create("Puff", &TestScene());
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->m_Mesh.m_Asset = "Puff";
  EXPECT_EQ(renderer->BlendShapeCount(), 2);
  renderer->SetBlendShapeWeight(1, 140);
  // Weights are clamped to 100, and an index past the last shape reads as 0.
  EXPECT_EQ(renderer->GetBlendShapeWeight(1), 100.0f);
  EXPECT_EQ(renderer->GetBlendShapeWeight(0), 0.0f);
  EXPECT_EQ(renderer->GetBlendShapeWeight(5), 0.0f);
  // Animated properties name the shape after the "blendShape." prefix. An unknown shape returns
  // false, so the caller can tell that nothing was set.
  EXPECT_TRUE(renderer->SetAnimatedFloat("blendShape.Puff", 30));
  EXPECT_EQ(renderer->GetBlendShapeWeight(0), 30.0f);
  EXPECT_FALSE(renderer->SetAnimatedFloat("blendShape.Dent", 30));
}

// Parts put together keep their shapes by name; vertices of a part without a shape stay put.
TEST(MeshDataTest, AppendedMeshesMergeTheirBlendShapesByName) {
  MeshData a = Primitives::Box(Vector3(1)), b = Primitives::Quad(1, 1);
  // The last member stays empty; a shape with position offsets alone still passes Problem() below.
  a.m_BlendShapes.push_back({"Up", std::vector<Vector3>(a.VertexCount(), Vector3(0, 1, 0)), {}});
  b.m_BlendShapes.push_back({"Side", std::vector<Vector3>(b.VertexCount(), Vector3(1, 0, 0)), {}});
  b.m_BlendShapes.push_back({"Up", std::vector<Vector3>(b.VertexCount(), Vector3(0, 2, 0)), {}});
  MeshData whole;
  whole.Append(a, Matrix4(1.0f));
  // Scaled by 3: offsets scale with the part.
  Matrix4 tripled(3.0f);
  // Matrix4(3) also puts 3 in the corner for w, which would cancel the scale; 1 makes it a plain
  // scaling.
  tripled[3][3] = 1.0f;
  whole.Append(b, tripled);
  whole.Finish();
  EXPECT_EQ(whole.Problem(), "");
  // Three shapes went in, but both parts have an "Up", which becomes one.
  ASSERT_EQ(whole.m_BlendShapes.size(), 2u);
  const MeshData::BlendShape& up = whole.m_BlendShapes[static_cast<size_t>(whole.BlendShapeIndex("Up"))];
  const MeshData::BlendShape& side = whole.m_BlendShapes[static_cast<size_t>(whole.BlendShapeIndex("Side"))];
  const size_t first = a.VertexCount();
  EXPECT_EQ(up.m_DeltaPositions.front(), Vector3(0, 1, 0));
  // The first vertex of the second part: its offset of 2, tripled, is 6.
  EXPECT_EQ(up.m_DeltaPositions[first], Vector3(0, 6, 0));
  // The box has no "Side", so its vertices get zero offsets and the list still covers the whole
  // mesh.
  EXPECT_EQ(side.m_DeltaPositions.front(), Vector3(0.0f));
  EXPECT_EQ(side.m_DeltaPositions.back(), Vector3(3, 0, 0));
}

}  // namespace
