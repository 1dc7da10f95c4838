/*
 * Spawns floating texts from a hand-filled style, steps time by chosen amounts and checks the
 * label the spawner hands back. The tests follow its look through its life, its reuse once it has
 * ended, which text gives way at the limit, and which camera the spawner picks.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FloatingTextSpawner.h"
#include "engine/render/FloatingTextStyle.h"
#include "engine/render/TextLabel.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;

namespace {

class FloatingTextTest : public Orvane::Testing::EngineFixture {
 protected:
  FloatingTextTest() {
    spawner = SceneObject::Create("Texts", &TestScene())->AddComponent<FloatingTextSpawner>();
    style.m_Lifetime = 1.0f;
    style.m_RiseDistance = 2.0f;
    style.m_FadeStart = 0.5f;
    style.m_FontSize = 0.7f;
    style.m_Color = Color(1, 0.8f, 0.2f, 1);
    // Scale runs from 1 at birth to 2 at the end of life.
    style.m_ScaleCurve = AnimationCurve::Linear(0, 1, 1, 2);
  }
  FloatingTextSpawner* spawner;
  FloatingTextStyle style;
};

TEST_F(FloatingTextTest, ATextRisesScalesFadesAndEndsAsItsStyleSays) {
  EXPECT_EQ(FloatingTextSpawner::Current(), spawner);
  TextLabel* label = spawner->Spawn({1, 2, 3}, "87", &style);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->m_Text, "87");
  EXPECT_TRUE(label->m_FaceCamera);
  EXPECT_EQ(label->m_FontSize, 0.7f);
  EXPECT_EQ(label->GetTransform().Position(), Vector3(1, 2, 3));
  struct Sample {
    float age;
    float rise;  // eased out: 2 x (1 - (1 - t)^2)
    float scale;
    float alpha;
  };
  // At age 0.75 the rise is 2 x (1 - 0.0625) = 1.875, the scale 1.75 and the alpha (1 - 0.75) / (1
  // - 0.5) = 0.5, as the fade begins at 0.5.
  const Sample samples[] = {{0.25f, 0.875f, 1.25f, 1.0f}, {0.5f, 1.5f, 1.5f, 1.0f}, {0.75f, 1.875f, 1.75f, 0.5f}};
  float age = 0.0f;
  for (const Sample& s : samples) {
    // Runs a single frame as long as the gap to the next sample, so the label lands on that age.
    Frames(1, s.age - age);
    age = s.age;
    EXPECT_NEAR(label->GetTransform().Position().y, 2.0f + s.rise, 1e-4f) << s.age;
    EXPECT_NEAR(label->GetTransform().LocalScale().x, s.scale, 1e-4f) << s.age;
    EXPECT_NEAR(label->m_Color.a, s.alpha, 1e-4f) << s.age;
    EXPECT_NEAR(label->m_Color.g, 0.8f, 1e-6f);
  }
  EXPECT_EQ(spawner->LiveCount(), 1u);
  // Age 1.05 is past the lifetime of 1: the object is switched off and kept for reuse, not
  // destroyed.
  Frames(1, 0.3f);
  EXPECT_FALSE(label->GetSceneObject().ActiveSelf());
  EXPECT_EQ(spawner->LiveCount(), 0u);
  // The next text takes the same object again.
  EXPECT_EQ(spawner->Spawn({0, 0, 0}, "CRIT!", &style), label);
  EXPECT_EQ(spawner->GetSceneObject().Children().size(), 1u);
}

TEST_F(FloatingTextTest, PastItsLimitTheTextNearestItsEndMakesRoom) {
  spawner->m_MaxTexts = 2;
  TextLabel* first = spawner->Spawn({0, 0, 0}, "1", &style);
  Frames(1, 0.4f);
  TextLabel* second = spawner->Spawn({0, 0, 0}, "2", &style);
  Frames(1, 0.1f);
  TextLabel* third = spawner->Spawn({0, 0, 0}, "3", &style);
  // At the limit of 2, first is at age 0.5 and second at 0.1, so first is the one taken over.
  EXPECT_EQ(third, first);
  EXPECT_NE(third, second);
  EXPECT_EQ(spawner->LiveCount(), 2u);
  // Without a style the default one serves, and without that the built-in look.
  TextLabel* plain = spawner->Spawn({0, 0, 0}, "4");
  EXPECT_EQ(plain->m_FontSize, FloatingTextStyle().m_FontSize);
}

TEST_F(FloatingTextTest, ItsCameraIsTheOneGivenElseTheMainCamera) {
  // No camera exists yet, so there is nothing to fall back on and the result is null.
  EXPECT_EQ(spawner->GetCamera(), nullptr);
  SceneObject* main = SceneObject::Create("Main", &TestScene());
  main->SetTag("MainCamera");
  Camera* mainCamera = main->AddComponent<Camera>();
  EXPECT_EQ(spawner->GetCamera(), mainCamera);
  Camera* own = SceneObject::Create("Own", &TestScene())->AddComponent<Camera>();
  spawner->m_Camera = own;
  EXPECT_EQ(spawner->GetCamera(), own);
}

}  // namespace
