/*
 * Checks which RenderSettings are current, how the sky colour is computed, and how an Environment
 * is read from JSON and validated. An Environment is itself a RenderSettings, so the tests compare
 * addresses to see whether Current() returns a component or the defaults, and write through it to
 * change the component.
 */
#include <gtest/gtest.h>

#include "engine/assets/Json.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/Schema.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadIssues.h"
#include "engine/render/Environment.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::EngineFixture;

namespace {

class RenderSettingsTest : public EngineFixture {};

TEST_F(RenderSettingsTest, CurrentIsTheLastEnabledEnvironmentElseTheDefaults) {
  // Taken before an Environment exists, so this is the defaults object that the last check expects
  // back.
  RenderSettings& defaults = RenderSettings::Current();
  auto* first = SceneObject::Create("A", &TestScene())->AddComponent<Environment>();
  auto* second = SceneObject::Create("B", &TestScene())->AddComponent<Environment>();
  EXPECT_EQ(&RenderSettings::Current(), static_cast<RenderSettings*>(second));
  // Changing through Current() changes the component, and back.
  RenderSettings::Current().m_FogEnd = 77.0f;
  EXPECT_FLOAT_EQ(second->m_FogEnd, 77.0f);
  second->SetEnabled(false);
  EXPECT_EQ(&RenderSettings::Current(), static_cast<RenderSettings*>(first));
  // Deactivating the object, unlike disabling the component above, leaves the component's own flag
  // alone, yet must also take it out of the choice.
  first->GetSceneObject().SetActive(false);
  EXPECT_EQ(&RenderSettings::Current(), &defaults);
}

TEST_F(RenderSettingsTest, SkyColourBlendsByElevationThenSaturationAndIntensity) {
  RenderSettings s;
  s.m_SkyTopColor = Color(0, 0, 1);
  s.m_SkyBottomColor = Color(1, 0, 0);
  EXPECT_EQ(s.SkyColor(Vector3(0, 1, 0)), Color(0, 0, 1));
  // The direction is deliberately not of unit length: it must still give the pure bottom colour
  // and not run past it.
  EXPECT_EQ(s.SkyColor(Vector3(0, -2, 0)), Color(1, 0, 0));
  // A level direction lies midway between the two colours, hence half of each.
  EXPECT_EQ(s.SkyColor(Vector3(1, 0, 0)), Color(0.5f, 0, 0.5f));
  s.m_SkySaturation = 0.0f;
  const Color grey = s.SkyColor(Vector3(0, 1, 0));
  EXPECT_FLOAT_EQ(grey.r, grey.g);
  EXPECT_FLOAT_EQ(grey.g, grey.b);
  // Saturation goes back to 1 so that intensity alone acts: blue 1 * 0.5 = 0.5.
  s.m_SkySaturation = 1.0f;
  s.m_SkyIntensity = 0.5f;
  EXPECT_EQ(s.SkyColor(Vector3(0, 1, 0)), Color(0, 0, 0.5f));
}

TEST_F(RenderSettingsTest, EnvironmentReadsFlatFieldsAndRejectsAnInvertedFog) {
  RegisterRenderComponents();
  const ComponentTypeInfo* type = ComponentRegistry::Find("Environment");
  ASSERT_TRUE(type && type->schema);
  auto* env = SceneObject::Create("Env", &TestScene())->AddComponent<Environment>();
  LoadIssues issues;
  auto doc = JsonDocument::Parse(R"({"m_Fog": true, "m_FogStart": 50, "m_FogEnd": 20, "m_SkyTopColor": "#FF0000"})");
  ReadContext ctx(issues);
  type->schema->Read(env, doc->Root(), ctx);
  // Reading accepts a fog that starts at 50 and ends at 20, since each field is valid alone; only
  // OnValidate() compares them.
  EXPECT_FALSE(issues.HasErrors());
  EXPECT_EQ(env->m_SkyTopColor, Color(1, 0, 0));
  env->OnValidate(issues);
  // ASSERT stops the test here, as the next line indexes the first error.
  ASSERT_TRUE(issues.HasErrors());
  EXPECT_NE(issues.Errors()[0].find("m_FogEnd"), std::string::npos);
}

}  // namespace
