#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextLabel.h"
#include "game/core/CoreSlider.h"
#include "game/track/gates/CloneGate.h"
#include "tests/game/support/GateFixture.h"

using namespace Orvane;
using RunnerGenerator::CloneGate;
using RunnerGenerator::GateDefault;

namespace {

class CloneGateTest : public Testing::GateFixture {
 protected:
  // A clone gate at x with gauges of `levels` hits, two surfaces and their cameras, a path for
  // its deformer, a gauge bar, and a damageable module unless `damageable` is false.
  CloneGate* Clone(const std::string& name, float value, const std::string& levels, float x = 0.0f,
                   bool damageable = true, const std::string& more = "") {
    const std::string fields = Fill(R"(, "m_GateDataList": [$LEVELS], "m_ValueDecreaseMultiplier": 0.5,
        "m_SpawnGate": {"template": "GateDefault"}, "m_ClonePoint": {"ref": "$N/Point"}, "m_BulgePercents": [0.2, 1.0],
        "m_BezierPath": {"ref": "$N/Path", "component": "BezierPath"}, "m_Deformer": {"ref": "$N/Deformer"},
        "m_RendererList": [{"ref": "$N/Screen 0", "component": "MeshRenderer"},
                           {"ref": "$N/Screen 1", "component": "MeshRenderer"}],
        "m_CameraList": [{"ref": "$N/Eye 0", "component": "Camera"}, {"ref": "$N/Eye 1", "component": "Camera"}],
        "m_GaugeSlider": {"ref": "$N/Gauge", "component": "CoreSlider"}$MORE)",
                                    {{"LEVELS", levels}, {"N", name}, {"MORE", more}});
    const std::string children = Fill(R"(, {"name": "Point", "transform": {"position": [0, 0, 0.5]}},
        {"name": "Path", "components": [{"type": "BezierPath", "m_Anchors": [{"m_Position": [-2, 0, 0]},
                                                                         {"m_Position": [2, 0, 0]}]}]},
        {"name": "Deformer"},
        {"name": "Screen 0", "components": [{"type": "MeshRenderer", "m_Material": {"asset": "ClonePanel"}}]},
        {"name": "Screen 1", "components": [{"type": "MeshRenderer", "m_Material": {"asset": "ClonePanel"}}]},
        {"name": "Eye 0", "components": [{"type": "Camera", "m_TargetTexture": {"asset": "CloneView"}}]},
        {"name": "Eye 1", "components": [{"type": "Camera", "m_TargetTexture": {"asset": "CloneView"}}]},
        {"name": "Gauge", "components": [{"type": "MeshRenderer", "m_Material": {"asset": "GaugeFill"}},
                                         {"type": "CoreSlider", "m_Fill": {"ref": "$N/Gauge", "component": "MeshRenderer"}}]})",
                                      {{"N", name}});
    std::string json = GateJson(name, 1, value, 1, x, fields, "CloneGate", children);
    const std::string module = R"({"type": "ModuleDamageable"})";
    if (!damageable)
      json.replace(json.find(module), module.size(), R"({"type": "ModuleDamageable", "m_UseModule": false})");
    EXPECT_EQ(Load("[" + json + "]"), "");
    return Find<CloneGate>(name.c_str());
  }
  int Copies() {
    int n = 0;
    for (const auto& root : TestScene().Roots())
      if (root->Name() == "GateDefault" && root->Get<GateDefault>()) ++n;
    return n;
  }
  Engine::SceneObject* LastCopy() {
    Engine::SceneObject* found = nullptr;
    for (const auto& root : TestScene().Roots())
      if (root->Name() == "GateDefault") found = root.get();
    return found;
  }
};

// With a gauge of 3 the first two hits fill it to 2 and the third spits out one stat gate
// instead; the gate moves on to its next level, whose gauge is longer (5). Every hit also
// raises the number, and the copy takes the number as raised by the hit that made it. A gate
// spits out its prepared copies at most.
TEST_F(CloneGateTest, AFullGaugeSpitsOutOneStatGateAndTheNextLevelNeedsMore) {
  CloneGate* gate = Clone("Cloner", -4, R"({"m_TriggerValue": 3}, {"m_TriggerValue": 5})");
  Frames(1);
  Bullet* bullet = MakeBullet(7);
  gate->Damage(bullet, {0, 1, 0});
  gate->Damage(bullet, {0, 1, 0});
  EXPECT_FLOAT_EQ(gate->m_FixedValue, 2.0f);
  EXPECT_EQ(Copies(), 0);
  gate->Damage(bullet, {0, 1, 0});
  EXPECT_EQ(Copies(), 1);
  EXPECT_EQ(gate->m_CurrentLevel, 2);
  EXPECT_FLOAT_EQ(gate->m_FixedValue, 0.0f);
  EXPECT_FLOAT_EQ(gate->m_CurrentGateData.m_TriggerValue, 5.0f);
  for (int i = 0; i < 4; ++i) gate->Damage(bullet, {0, 1, 0});
  EXPECT_EQ(Copies(), 1);
  gate->Damage(bullet, {0, 1, 0});
  EXPECT_EQ(Copies(), 2);
  EXPECT_EQ(gate->m_CurrentLevel, 2);  // the last level repeats
  EXPECT_EQ(gate->SpawnedCount(), 2);
  EXPECT_FLOAT_EQ(gate->m_Value, 4.0f);
  // Its prepared copies out, a full gauge spits out nothing more.
  for (int i = 0; i < 5 * CloneGate::PREPARED_COPIES; ++i) gate->Damage(bullet, {0, 1, 0});
  EXPECT_EQ(gate->SpawnedCount(), CloneGate::PREPARED_COPIES);
  EXPECT_EQ(Copies(), CloneGate::PREPARED_COPIES);
}

// However fast it is shot, a gate spits out the copies it made ahead and no more: past them a
// full gauge only moves it on, and no gate is built in play.
TEST_F(CloneGateTest, AGateSpitsOutNoMoreCopiesThanItMadeAhead) {
  CloneGate* gate = Clone("Cloner", -4, R"({"m_TriggerValue": 1})");
  Frames(1);
  Bullet* bullet = MakeBullet(1);
  for (int i = 0; i < CloneGate::PREPARED_COPIES + 5; ++i) gate->Damage(bullet, {0, 1, 0});
  Frames(1);
  EXPECT_EQ(Copies(), CloneGate::PREPARED_COPIES);
  EXPECT_EQ(gate->SpawnedCount(), CloneGate::PREPARED_COPIES);
  EXPECT_EQ(gate->m_CurrentLevel, 1);
}

// The copy is a plain stat gate with the gate's type, raised number and multiplier (it does not
// clone): it grows from nothing over half a second and lands ahead of the gate on the track,
// within the lanes, on its side.
TEST_F(CloneGateTest, TheCopyGrowsFromNothingAndLandsAheadOnTheTrack) {
  for (float x : {-2.0f, 0.4f, 2.0f}) {
    SCOPED_TRACE(x);
    const std::string name = "Cloner " + std::to_string(x);
    CloneGate* gate = Clone(name, -5, R"({"m_TriggerValue": 1})", x);
    Frames(1);
    gate->Damage(MakeBullet(1), {0, 1, 0});
    Engine::SceneObject* copy = LastCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform().LocalScale(), Engine::Vector3(0.0f));
    auto* stat = copy->Get<GateDefault>();
    EXPECT_EQ(dynamic_cast<CloneGate*>(stat), nullptr);
    Frames(15);
    EXPECT_GT(copy->GetTransform().LocalScale().x, 0.2f);
    EXPECT_LT(copy->GetTransform().LocalScale().x, 0.8f);
    EXPECT_GT(copy->GetTransform().Position().y, 1.0f);  // in the air, on its way
    Frames(30);
    EXPECT_EQ(copy->GetTransform().LocalScale(), Engine::Vector3(1.0f));
    const Engine::Vector3 landed = copy->GetTransform().Position();
    EXPECT_FLOAT_EQ(landed.y, 0.0f);
    EXPECT_GE(landed.z, 0.5f + 5.0f - 1e-4f);
    EXPECT_LE(landed.z, 0.5f + 10.0f + 1e-4f);
    EXPECT_LE(std::fabs(landed.x), 2.5f + 1e-4f);
    if (std::fabs(landed.x) == 2.5f) EXPECT_EQ(landed.x > 0.0f, x > 0.0f);
    EXPECT_EQ(stat->m_GateType, Data::GateType::FireRate);
    EXPECT_FLOAT_EQ(stat->m_Value, -4.0f);
    EXPECT_EQ(Find<Engine::TextLabel>((copy->Name() + "/Visual/Value").c_str())->Text(), "-4");
    Engine::Destroy(copy);
    Frames(1);
  }
  // Made away from a track, the copies stand where they land, without a word.
  for (const std::string& line : m_Log.Lines()) ADD_FAILURE() << line;
}

// While nobody shoots, the gauge drains (never below empty) and the shown gauge, the deformer,
// the bulge and the gauge bar follow it; once the gate is passed nothing fills or drains.
TEST_F(CloneGateTest, TheGaugeDrainsWhileNobodyShootsAndFreezesOncePassed) {
  CloneGate* gate = Clone("Cloner", 2, R"({"m_TriggerValue": 10})");
  Frames(1);
  Bullet* bullet = MakeBullet(1);
  for (int i = 0; i < 4; ++i) gate->Damage(bullet, {0, 1, 0});
  Frames(60);
  EXPECT_NEAR(gate->m_FixedValue, 3.5f, 0.02f);
  EXPECT_NEAR(gate->m_LerpValue, 3.5f, 0.05f);
  auto* screen = Find<Engine::MeshRenderer>("Cloner/Screen 1");
  EXPECT_NEAR(screen->FillAmount(), 0.2f + 0.8f * 0.35f, 0.01f);
  EXPECT_NEAR(Find<CoreSlider>("Cloner/Gauge")->Value(), 0.35f, 0.01f);
  EXPECT_NEAR(TestScene().Find("Cloner/Deformer")->GetTransform().Position().x, -2.0f + 4.0f * 0.35f, 0.05f);
  Frames(600);
  EXPECT_FLOAT_EQ(gate->m_FixedValue, 0.0f);

  for (int i = 0; i < 3; ++i) gate->Damage(bullet, {0, 1, 0});
  Engine::BoxCollider* squad = Squad();
  gate->OnInteraction(*squad);
  Frames(120);
  EXPECT_FLOAT_EQ(gate->m_FixedValue, 3.0f);
  for (int i = 0; i < 20; ++i) gate->Damage(bullet, {0, 1, 0});
  EXPECT_FLOAT_EQ(gate->m_FixedValue, 3.0f);
  EXPECT_EQ(Copies(), 0);
}

// The stages are alike, so one surface of every clone gate shows one picture through one
// material (a copy of the authored one, which stays as it was): their cameras draw into that
// picture and the surfaces draw together. Another surface has its own; each bulges alone.
TEST_F(CloneGateTest, OneSurfaceOfEveryCloneGateSharesOnePictureAndBulgesAlone) {
  CloneGate* a = Clone("A", 1, R"({"m_TriggerValue": 5})", -2.5f);
  Clone("B", 1, R"({"m_TriggerValue": 5})", 2.5f);
  Frames(1);
  const Engine::Material* authored =
      dynamic_cast<const Engine::Material*>(Engine::AssetDatabase::Get().Find("ClonePanel"));
  ASSERT_NE(authored, nullptr);
  std::vector<const Engine::Material*> materials;
  for (int i = 0; i < 2; ++i) {
    const Engine::Material* shared = nullptr;
    for (const char* gate : {"A", "B"}) {
      const std::string at = std::string(gate) + "/Screen " + std::to_string(i);
      auto* screen = Find<Engine::MeshRenderer>(at.c_str());
      auto* eye = Find<Engine::Camera>((std::string(gate) + "/Eye " + std::to_string(i)).c_str());
      ASSERT_NE(screen->m_Material, authored) << at;
      const auto* shown = screen->m_Material->RenderTextures().Find("_RenderTex");
      ASSERT_NE(shown, nullptr) << at;
      EXPECT_EQ(shown->get(), eye->m_TargetTexture) << at;
      EXPECT_NE(eye->m_TargetTexture->AssetName(), "CloneView");
      if (shared) EXPECT_EQ(screen->m_Material, shared) << at;
      shared = screen->m_Material;
    }
    materials.push_back(shared);
  }
  EXPECT_NE(materials[0], materials[1]);
  EXPECT_EQ(authored->RenderTextures().Find("_RenderTex"), nullptr);
  // A's gauge fills; B's surfaces stay flat.
  Bullet* bullet = MakeBullet(1);
  for (int i = 0; i < 3; ++i) a->Damage(bullet, {0, 1, 0});
  Frames(60);
  EXPECT_GT(Find<Engine::MeshRenderer>("A/Screen 0")->FillAmount(), 0.4f);
  EXPECT_FLOAT_EQ(Find<Engine::MeshRenderer>("B/Screen 0")->FillAmount(), 0.2f);
}

// Without a damageable module in use the gate takes no hits at all; behind a question mark the
// hits clear the mark first and fill nothing.
TEST_F(CloneGateTest, HitsCountOnlyWithADamageableModuleAndAfterTheQuestionMark) {
  CloneGate* immune = Clone("Immune", 2, R"({"m_TriggerValue": 2})", 0, false);
  CloneGate* hidden =
      Clone("Hidden", 2, R"({"m_TriggerValue": 2})", 3, true, R"(, "m_IsQuestionMark": true, "m_QuestionHitCount": 2)");
  Frames(1);
  Bullet* bullet = MakeBullet(1);
  for (int i = 0; i < 3; ++i) immune->Damage(bullet, {0, 1, 0});
  EXPECT_FLOAT_EQ(immune->m_Value, 2.0f);
  EXPECT_FLOAT_EQ(immune->m_FixedValue, 0.0f);
  hidden->Damage(bullet, {0, 1, 0});
  hidden->Damage(bullet, {0, 1, 0});
  EXPECT_FALSE(hidden->m_IsQuestionMark);
  EXPECT_FLOAT_EQ(hidden->m_FixedValue, 0.0f);
  EXPECT_FLOAT_EQ(hidden->m_Value, 2.0f);
  EXPECT_EQ(Copies(), 0);
}

// Every level's clone count is the "CloneNo" upgrade's value (rounded down) + 1, at start and
// after every upgrade.
TEST_F(CloneGateTest, CloneCountsFollowTheCloneUpgrade) {
  SetUpgrades(1, 1);
  auto* upgrades = IncrementalIdle::IncrementalManager::Instance();
  IncrementalIdle::IncrementalProperty* clones = upgrades->GetProperty("CloneNo");
  ASSERT_NE(clones, nullptr);
  auto& value = clones->m_Values[static_cast<size_t>(clones->m_CurrentValueIndex)];
  value.m_Value = 1.7f;
  CloneGate* gate = Clone("Cloner", 1, R"({"m_TriggerValue": 3}, {"m_TriggerValue": 4})");
  Frames(1);
  for (const auto& data : gate->m_GateDataList) EXPECT_EQ(data.m_CloneCount, 2);
  value.m_Value = 3.0f;
  upgrades->onPropertyUpgraded.Invoke("CloneNo", value);
  for (const auto& data : gate->m_GateDataList) EXPECT_EQ(data.m_CloneCount, 4);
}

// A clone gate without levels, or with fewer cameras than surfaces, does not load; the message
// names the object and the field.
TEST_F(CloneGateTest, MissingLevelsOrCamerasAreLoadErrors) {
  struct Case {
    const char* name;
    const char* levels;
    const char* cameras;
    const char* field;
  };
  const Case cases[] = {{"No Levels", "", R"({"ref": "No Levels/Eye 0", "component": "Camera"})", "m_GateDataList"},
                        {"One Eye", R"({"m_TriggerValue": 3})", "", "m_CameraList"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string fields = Fill(R"(, "m_GateDataList": [$LEVELS], "m_SpawnGate": {"template": "GateDefault"},
        "m_RendererList": [{"ref": "$N/Screen", "component": "MeshRenderer"}], "m_CameraList": [$CAMERAS])",
                                    {{"LEVELS", c.levels}, {"CAMERAS", c.cameras}, {"N", c.name}});
    const std::string children = R"(, {"name": "Screen", "components": [{"type": "MeshRenderer"}]},
        {"name": "Eye 0", "components": [{"type": "Camera"}]})";
    const std::string error = Load("[" + GateJson(c.name, 1, 1, 1, 0, fields, "CloneGate", children) + "]");
    EXPECT_NE(error.find(c.name), std::string::npos) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
    EXPECT_EQ(TestScene().Find(c.name), nullptr);
  }
}

}  // namespace
