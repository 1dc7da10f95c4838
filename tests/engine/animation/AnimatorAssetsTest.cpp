#include <gtest/gtest.h>

#include "tests/engine/animation/AnimationTestSupport.h"

using namespace Orvane::Engine;
using Orvane::Testing::AnimationFixture;
using Orvane::Testing::EventLog;
using Orvane::Testing::Glow;
using Orvane::Testing::Near;

namespace {

class AnimatorAssetsTest : public AnimationFixture {};

bool Has(const std::vector<std::string>& lines, std::string_view a, std::string_view b) {
  for (const auto& line : lines)
    if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
  return false;
}

TEST_F(AnimatorAssetsTest, FaultyAssetFilesAreLoadErrorsNamingFileAndField) {
  AssetDatabase& db = AssetDatabase::Get();
  db.EnsureLoaded();
  const auto& errors = db.Errors();
  EXPECT_EQ(errors.size(), 4u);
  EXPECT_TRUE(Has(errors, "Broken/BrokenGun.json", "field \"m_States[0].m_Clip\": broken reference"));
  EXPECT_TRUE(Has(errors, "Broken/BrokenGun.json", "field \"m_Transitions[0].m_To\": no state named \"Nowhere\""));
  EXPECT_TRUE(Has(errors, "Broken/BrokenClip.json", "field \"m_Tracks[0].m_Keys[0]\""));
  EXPECT_TRUE(Has(errors, "Broken/BrokenClip.json", "field \"m_Events[0].m_Time\""));
  auto* gun = dynamic_cast<AnimatorController*>(db.Find("Gun"));
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->AssetType(), "AnimatorController");
  EXPECT_EQ(gun->m_States[1].m_Clip, db.Find("GunFire"));
}

TEST_F(AnimatorAssetsTest, ASceneAnimatorPlaysItsControllerFromTheFiles) {
  Scene* scene = m_Runtime->Scenes().LoadSceneNow("Armory");
  ASSERT_NE(scene, nullptr) << m_Log.Lines().back();
  SceneObject* gun = scene->Find("Gun");
  auto* animator = gun->Get<Animator>();
  auto* log = gun->Get<EventLog>();
  log->m_Journal = &m_Journal;
  SceneObject* barrel = scene->Find("Gun/Barrel");
  SceneObject* flash = scene->Find("Gun/Barrel/Flash");
  Frames(2);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_TRUE(animator->IsSleeping());

  // Fire rate 4: the half-second clip runs 8 times a second, a shot at the start of each.
  animator->SetFloat("FireRate", 4.0f);
  Frames(60);
  EXPECT_EQ(animator->CurrentStateName(), "Fire");
  EXPECT_NEAR(log->m_Shots, 9, 1);  // the one on entering, then one per loop
  Frames(1);
  const float clipTime = (animator->NormalizedTime() - std::floor(animator->NormalizedTime())) * 0.5f;
  EXPECT_EQ(flash->ActiveSelf(), clipTime < 0.05f);
  EXPECT_LE(barrel->GetTransform().LocalPosition().z, 0.0f);
  EXPECT_FLOAT_EQ(gun->Get<Glow>()->m_Tint.r, 1.0f);

  // Reload from any state: the barrel spins, the clip's end event fires once, and the fire rate
  // sends it back to firing.
  animator->SetTrigger("Reload");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Reload");
  Frames(23);  // 0.4 s of 0.8: half a turn
  EXPECT_TRUE(Near(barrel->GetTransform().Rotation() * Vector3(1, 0, 0), Vector3(-1, 0, 0), 0.05f));
  Frames(1);
  EXPECT_FLOAT_EQ(gun->GetTransform().LocalScale().x, 1.2f);
  Frames(30);
  EXPECT_EQ(animator->CurrentStateName(), "Fire");
  EXPECT_EQ(Count("log:Step"), 1);
  // The broken controller's animator sits in its clip-less state.
  EXPECT_EQ(scene->Find("Spare")->Get<Animator>()->CurrentStateName(), "Fire");
}

}  // namespace
