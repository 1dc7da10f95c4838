#include <gtest/gtest.h>

#include <string>

#include "engine/core/AllocationCounter.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FadeGroup.h"
#include "engine/render/KeepInSight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/TextLabel.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::EngineFixture;

namespace {

// A camera behind and above a runner at the origin, looking ahead and down as a chase camera
// does, and a few track objects made of a box and a label each. No renderer: the fading is data.
class KeepInSightTest : public EngineFixture {
 protected:
  KeepInSightTest() : EngineFixture(std::filesystem::path(ORVANE_TEST_FIXTURES_DIR) / "render" / "assets") {
    RegisterRenderComponents();
    SceneObject* lens = SceneObject::Create("Main Camera", &TestScene());
    lens->SetTag("MainCamera");
    lens->GetTransform().SetPosition(Vector3(0, 10, -13));
    lens->GetTransform().SetEulerAngles(Vector3(24, 0, 0));
    lens->AddComponent<Camera>();
    m_Runner = SceneObject::Create("Runner", &TestScene());
    Box(*m_Runner, Vector3(0, 0.8f, 0));
    m_Keep = m_Runner->AddComponent<KeepInSight>();
    m_Keep->m_FadeWithoutRenderer = true;
  }

  static MeshRenderer* Box(SceneObject& object, const Vector3& position, const Vector3& scale = Vector3(1.0f)) {
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    // A renderer's mesh is a unit box unless told otherwise.
    return object.AddComponent<MeshRenderer>();
  }

  // A gate-like object (a box 5 wide, 4 tall) with a label on it, standing at `position`.
  FadeGroup* Gate(const char* name, const Vector3& position) {
    SceneObject* root = SceneObject::Create(name, &TestScene());
    root->GetTransform().SetPosition(position);
    SceneObject* panel = SceneObject::Create("Panel", &TestScene());
    panel->SetParent(root, false);
    Box(*panel, Vector3(0.0f), Vector3(5, 4, 0.2f));
    panel->GetTransform().SetLocalPosition(Vector3(0, 2, 0));
    SceneObject* text = SceneObject::Create("Value", &TestScene());
    text->SetParent(root, false);
    text->GetTransform().SetLocalPosition(Vector3(0, 2, -0.2f));
    text->AddComponent<TextLabel>()->m_Text = "+5";
    return root->AddComponent<FadeGroup>();
  }

  static float RendererFade(const FadeGroup& group) {
    const float* fade = group.GetSceneObject().FindInChildren<MeshRenderer>(true)->m_Properties.m_Floats.Find("_Fade");
    return fade ? *fade : 1.0f;
  }

  SceneObject* m_Runner = nullptr;
  KeepInSight* m_Keep = nullptr;
};

// What stands between the camera and the runner fades, with its labels; what is ahead of it or
// off the protected part of the screen does not.
TEST_F(KeepInSightTest, WhatStandsBetweenTheCameraAndTheRunnerFades) {
  struct Case {
    const char* name;
    Vector3 position;
    bool fades;
  };
  const Case cases[] = {
      {"Passed", Vector3(2.5f, 0, -2), true},      // just behind the runner: the camera looks through it
      {"Ahead", Vector3(0, 0, 6), false},          // the runner is drawn over it
      {"Beside", Vector3(-2.5f, 0, 1.5f), false},  // beside the runner, a step ahead
      {"Behind", Vector3(0, 0, -30), false},       // behind the lens
  };
  std::vector<FadeGroup*> groups;
  for (const Case& c : cases) groups.push_back(Gate(c.name, c.position));
  Frames(30);
  for (size_t i = 0; i < groups.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const float expected = cases[i].fades ? m_Keep->m_FadedAlpha : 1.0f;
    EXPECT_FLOAT_EQ(groups[i]->Fade(), expected);
    EXPECT_FLOAT_EQ(RendererFade(*groups[i]), expected);
    EXPECT_FLOAT_EQ(groups[i]->GetSceneObject().FindInChildren<TextLabel>()->m_Fade, expected);
  }
  EXPECT_TRUE(m_Keep->ObjectBox().m_Visible);
  EXPECT_EQ(m_Keep->ProtectedBox().m_Min.y, 0.0f);
}

// Fading eases at one full change per m_FadeSeconds and comes back once nothing asks for it;
// a group taken off and back on starts opaque.
TEST_F(KeepInSightTest, TheFadeEasesAndComesBack) {
  FadeGroup* gate = Gate("Gate", Vector3(0, 0, 4));
  gate->m_FadeSeconds = 0.5f;
  Frames(5);
  ASSERT_FLOAT_EQ(gate->Fade(), 1.0f);
  // The runner moves past it: from the next frame the fade goes down by 1/30 a frame.
  m_Runner->GetTransform().SetPosition(Vector3(0, 0.8f, 8));
  Frames(1);
  Frames(6);
  EXPECT_NEAR(gate->Fade(), 1.0f - 6.0f / 30.0f, 1e-4f);
  Frames(30);
  EXPECT_FLOAT_EQ(gate->Fade(), m_Keep->m_FadedAlpha);
  m_Runner->GetTransform().SetPosition(Vector3(0, 0.8f, 0));
  Frames(40);
  EXPECT_FLOAT_EQ(gate->Fade(), 1.0f);

  m_Runner->GetTransform().SetPosition(Vector3(0, 0.8f, 8));
  Frames(40);
  ASSERT_LT(gate->Fade(), 1.0f);
  gate->GetSceneObject().SetActive(false);
  EXPECT_FLOAT_EQ(RendererFade(*gate), 1.0f);
  m_Keep->SetEnabled(false);
  gate->GetSceneObject().SetActive(true);
  Frames(2);
  EXPECT_FLOAT_EQ(gate->Fade(), 1.0f);
}

// With a screen full of objects, a frame of keeping the runner in sight allocates nothing.
TEST_F(KeepInSightTest, ASteadyFrameAllocatesNothing) {
  if (!AllocationCounter::IsCounting()) GTEST_SKIP() << "the counting operator new is not linked";
  for (int i = 0; i < 60; ++i)
    Gate(("Gate " + std::to_string(i)).c_str(), Vector3(i % 2 ? 2.5f : -2.5f, 0, -6.0f + 2.0f * (i / 2)));
  Frames(40);
  const uint64_t before = AllocationCounter::Total();
  m_Runner->GetTransform().SetPosition(Vector3(0, 0.8f, 20));
  Frames(40);
  EXPECT_EQ(AllocationCounter::Total() - before, 0u);
}

}  // namespace
