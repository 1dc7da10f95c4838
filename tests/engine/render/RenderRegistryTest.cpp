/*
 * Checks that render components are listed by the runtime they belong to, even with two runtimes
 * alive and no renderer at all. One has a camera and two meshes, the other a single mesh. A
 * Runtime::Scope chooses which of them the static lookups answer for, while RenderRegistry::Of
 * asks a runtime directly.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

using namespace Orvane::Engine;

namespace {

// A headless runtime whose scene holds `renderers` mesh renderers and, if asked, a main camera.
struct Headless {
  Headless(int renderers, bool camera) {
    Scene* scene = runtime.Scenes().CreateScene("Render");
    for (int i = 0; i < renderers; ++i)
      meshes.push_back(SceneObject::Create("Mesh", scene)->AddComponent<MeshRenderer>());
    if (camera) {
      SceneObject* object = SceneObject::Create("Camera", scene);
      // Camera::Main() is expected to find the camera by this tag.
      object->SetTag("MainCamera");
      object->AddComponent<Camera>();
    }
  }
  // Owns the scene and thus the components; `meshes` only points to them, in the order they were
  // made.
  Runtime runtime;
  std::vector<MeshRenderer*> meshes;
};

TEST(RenderRegistryTest, EachRuntimeListsItsOwnComponentsWithoutARenderer) {
  Headless a(2, true), b(1, false);
  {
    Runtime::Scope scope(a.runtime);
    EXPECT_EQ(MeshRenderer::AllEnabled(), a.meshes);
    ASSERT_NE(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::Main()->GetRuntime(), &a.runtime);
    EXPECT_EQ(RenderSystem::Current(), nullptr);
    // Set in one runtime so that the check under the other scope can show the settings are
    // separate.
    RenderSettings::Current().m_Fog = true;
    // Disabled while A is current, B's renderer leaves B's list, not A's.
    b.meshes[0]->SetEnabled(false);
    EXPECT_EQ(MeshRenderer::AllEnabled(), a.meshes);
  }
  Runtime::Scope scope(b.runtime);
  EXPECT_TRUE(MeshRenderer::AllEnabled().empty());
  EXPECT_EQ(Camera::Main(), nullptr);
  EXPECT_FALSE(RenderSettings::Current().m_Fog);
  b.meshes[0]->SetEnabled(true);
  // Enabling puts the renderer back in its own list, and the other runtime's list is still as it
  // was built.
  EXPECT_EQ(RenderRegistry::Of(b.runtime).m_MeshRenderers, b.meshes);
  EXPECT_EQ(RenderRegistry::Of(a.runtime).m_MeshRenderers, a.meshes);
}

}  // namespace
