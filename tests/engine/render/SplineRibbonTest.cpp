/*
 * Checks the mesh that a SplineRibbon builds along the Spline on its own object and hands to the
 * MeshRenderer there. The fixture lays a straight track 20 units long; the tests change its points
 * or sizes, call Refresh() and read the result back through Mesh(). What Refresh() returns is
 * checked as well: true when it built a mesh, false when nothing had changed or there was no curve
 * to follow.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SplineRibbon.h"
#include "engine/spline/Spline.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::EngineFixture;

namespace {

class SplineRibbonTest : public EngineFixture {
 protected:
  SplineRibbonTest() {
    m_Track = SceneObject::Create("Track", &TestScene());
    m_Spline = m_Track->AddComponent<Spline>();
    m_Spline->SetPoints({{0, 0, 0}, {0, 0, 20}});
    m_Renderer = m_Track->AddComponent<MeshRenderer>();
    m_Ribbon = m_Track->AddComponent<SplineRibbon>();
    m_Ribbon->m_Width = 4.0f;
    m_Ribbon->m_RailWidth = 0.5f;
    m_Ribbon->m_RailHeight = 1.0f;
    m_Ribbon->m_Thickness = 0.25f;
  }
  SceneObject* m_Track;
  Spline* m_Spline;
  MeshRenderer* m_Renderer;
  SplineRibbon* m_Ribbon;
};

TEST_F(SplineRibbonTest, CrossSectionHasTheSurfaceRailsAndSlabSizes) {
  ASSERT_TRUE(m_Ribbon->Refresh());
  const auto mesh = m_Ribbon->Mesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(m_Renderer->Mesh(), mesh.get());
  Vector3 low(1e9f), high(-1e9f);
  for (const Vector3& p : mesh->m_Positions) low = glm::min(low, p), high = glm::max(high, p);
  // Half the width plus one rail, 4 / 2 + 0.5, puts the outer edges at 2.5 on either side; the
  // rails rise 1 above the curve and the slab hangs 0.25 below it.
  EXPECT_NEAR(low.x, -2.5f, 1e-4f);
  EXPECT_NEAR(high.x, 2.5f, 1e-4f);
  EXPECT_NEAR(high.y, 1.0f, 1e-4f);
  EXPECT_NEAR(low.y, -0.25f, 1e-4f);
  EXPECT_NEAR(low.z, 0.0f, 1e-4f);
  EXPECT_NEAR(high.z, 20.0f, 1e-4f);
  // The road surface is coloured as the surface, faces up, and its u runs 0 to 1 across.
  size_t surface = 0;
  for (size_t i = 0; i < mesh->VertexCount(); ++i) {
    // The colour is what tells road vertices from those of the rails and the slab; the count
    // afterwards keeps the loop from passing without having checked a vertex.
    if (mesh->m_Colors[i] != m_Ribbon->m_SurfaceColor) continue;
    ++surface;
    EXPECT_EQ(mesh->m_Normals[i], Vector3(0, 1, 0));
    EXPECT_NEAR(mesh->m_UVs[i].x, (mesh->m_Positions[i].x + 2.0f) / 4.0f, 1e-4f);
    EXPECT_NEAR(mesh->m_UVs[i].y, mesh->m_Positions[i].z / m_Ribbon->m_TextureLength, 1e-3f);
  }
  EXPECT_GT(surface, 0u);
  for (size_t i = 0; i + 2 < mesh->m_Indices.size(); i += 3) {
    const uint32_t a = mesh->m_Indices[i], b = mesh->m_Indices[i + 1], c = mesh->m_Indices[i + 2];
    const Vector3 face =
        glm::cross(mesh->m_Positions[b] - mesh->m_Positions[a], mesh->m_Positions[c] - mesh->m_Positions[a]);
    // The winding must agree with the stored normal; a triangle without area gives 0 and fails
    // too.
    EXPECT_GT(glm::dot(face, mesh->m_Normals[a]), 0.0f);
  }
}

TEST_F(SplineRibbonTest, FollowsTheCurveAndRebuildsOnlyWhenItChanges) {
  m_Spline->SetPoints({{0, 0, 0}, {10, 0, 20}, {0, 0, 40}});
  ASSERT_TRUE(m_Ribbon->Refresh());
  EXPECT_FALSE(m_Ribbon->Refresh());
  const auto first = m_Ribbon->Mesh();
  // Every surface vertex lies half a width (or less) from the curve, beside it, not along it.
  for (size_t i = 0; i < first->VertexCount(); ++i) {
    if (first->m_Colors[i] != m_Ribbon->m_SurfaceColor) continue;
    SplineSample nearest;
    m_Spline->Project(first->m_Positions[i], &nearest);
    EXPECT_NEAR(glm::length(first->m_Positions[i] - nearest.position), 2.0f, 0.05f);
  }
  m_Spline->SetPoint(2, Vector3(5, 0, 40));
  EXPECT_TRUE(m_Ribbon->Refresh());
  // Holding the first mesh keeps it alive, so a new one cannot turn up at the same address and
  // look unchanged.
  EXPECT_NE(m_Ribbon->Mesh(), first);
  m_Ribbon->m_RailHeight = 0.0f;
  EXPECT_TRUE(m_Ribbon->Refresh());
  // Moving the whole track object moves the mesh with it, not inside it.
  const auto before = m_Ribbon->Mesh();
  m_Track->GetTransform().SetPosition(Vector3(100, 0, 0));
  m_Ribbon->Refresh();
  EXPECT_NEAR(m_Ribbon->Mesh()->m_Positions[0].x, before->m_Positions[0].x, 1e-3f);
}

TEST_F(SplineRibbonTest, WithoutASplineOrARendererItSaysSoAndBuildsNothingWrong) {
  m_Spline->SetPoints({{0, 0, 0}});
  EXPECT_FALSE(m_Ribbon->Refresh());
  EXPECT_EQ(m_Ribbon->Mesh(), nullptr);

  SceneObject* bare = SceneObject::Create("Bare", &TestScene());
  bare->AddComponent<Spline>()->SetPoints({{0, 0, 0}, {0, 0, 5}});
  auto* ribbon = bare->AddComponent<SplineRibbon>();
  EXPECT_TRUE(ribbon->Refresh());
  // A changed width gives the second call something to rebuild, yet the missing renderer is still
  // reported just once.
  ribbon->m_Width = 2.0f;
  ribbon->Refresh();
  EXPECT_EQ(m_Log.Count("has no MeshRenderer"), 1u);
}

}  // namespace
