#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/FadeGroup.h"
#include "engine/render/KeepClear.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::EngineFixture;

namespace {

// A main camera with its brain and two still virtual cameras looking along +z from the origin:
// "Shot", which keeps the bottom fifth of the screen clear, and "Other". Boxes stand 10 ahead,
// low (in the bottom fifth) and in the middle.
class KeepClearTest : public EngineFixture {
 protected:
  KeepClearTest() : EngineFixture(std::filesystem::path(ORVANE_TEST_FIXTURES_DIR) / "render" / "assets") {
    RegisterRenderComponents();
    SceneObject* lens = SceneObject::Create("Main Camera", &TestScene());
    lens->SetTag("MainCamera");
    lens->AddComponent<Camera>();
    auto* brain = lens->AddComponent<CameraBrain>();
    brain->m_DefaultBlend = 0.0f;
    m_Shot = SceneObject::Create("Shot", &TestScene())->AddComponent<VirtualCamera>();
    m_Other = SceneObject::Create("Other", &TestScene())->AddComponent<VirtualCamera>();
    m_Clear = m_Shot->GetSceneObject().AddComponent<KeepClear>();
    m_Clear->m_Areas = {Vector4(0, 0, 1, 0.2f)};
    m_Clear->m_ClearWithoutRenderer = true;
    m_Low = Box("Low", Vector3(0, -4.5f, 10));
    m_Middle = Box("Middle", Vector3(0, 0, 10));
  }

  FadeGroup* Box(const char* name, const Vector3& position) {
    SceneObject* object = SceneObject::Create(name, &TestScene());
    object->GetTransform().SetPosition(position);
    object->AddComponent<MeshRenderer>();
    return object->AddComponent<FadeGroup>();
  }

  VirtualCamera* m_Shot = nullptr;
  VirtualCamera* m_Other = nullptr;
  KeepClear* m_Clear = nullptr;
  FadeGroup* m_Low = nullptr;
  FadeGroup* m_Middle = nullptr;
};

// While its camera is live, what reaches into the kept area fades away and the rest stays; with
// another camera live, everything shows.
TEST_F(KeepClearTest, WhatReachesIntoTheAreaFadesWhileItsCameraIsLive) {
  struct Case {
    VirtualCamera* live;
    float low;
  };
  for (const Case c : {Case{m_Shot, 0.0f}, Case{m_Other, 1.0f}, Case{m_Shot, 0.0f}}) {
    m_Shot->SetPriority(c.live == m_Shot ? 2 : 1);
    m_Other->SetPriority(c.live == m_Other ? 2 : 1);
    Frames(30);
    EXPECT_EQ(m_Clear->IsKeeping(), c.live == m_Shot);
    EXPECT_FLOAT_EQ(m_Low->Fade(), c.low) << c.live->GetSceneObject().Name();
    EXPECT_FLOAT_EQ(m_Middle->Fade(), 1.0f);
  }
}

}  // namespace
