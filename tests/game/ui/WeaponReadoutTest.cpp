#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/assets/Json.h"
#include "engine/assets/ObjectTreeBuilder.h"
#include "engine/assets/Template.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/SceneObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/FeedbackSetActive.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiText.h"
#include "game/core/EventManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/physics/Pooler.h"
#include "game/runner/Runner.h"
#include "game/shooting/BaseShooter.h"
#include "game/shooting/RunnerShooterController.h"
#include "game/track/gates/GateDefault.h"
#include "game/ui/ShootInfo.h"
#include "game/ui/WeaponSlider.h"
#include "tests/game/ui/GameUiFixture.h"

using namespace Orvane;
using Engine::SceneObject;
using Game::RunnerShooterController;
using State = Managers::GameManager::State;

namespace {

// A level with the game's runner (weapon stages at damage 1, 2.5 and 5) and, on a canvas of the
// interface, the shipped "WeaponReadout" template, which reads the level runner's controller.
class WeaponReadoutTest : public Testing::GameUiFixture {
 protected:
  WeaponReadoutTest() {
    SceneObject* managers = SceneObject::Create("Managers", &TestScene());
    managers->AddComponent<Managers::EventManager>();
    m_Game = managers->AddComponent<Managers::GameManager>();
    m_Game->m_IsGameReady = false;  // no level loop: the tests set the state
    auto* level = managers->AddComponent<Managers::LevelManager>();
    auto* pooler = SceneObject::Create("Pooler", &TestScene())->AddComponent<Managers::Pooler>();
    Engine::TemplateRef bullet;
    bullet.m_Template = Engine::TemplateLibrary::Get().Find("Bullet");
    pooler->m_Pools.push_back({{}, bullet, 64, 0});
    pooler->FillPools();
    Engine::LoadIssues issues;
    SceneObject* track = Build(R"({"name": "Track", "components": [
        {"type": "Spline", "m_Points": [[0, 0, 0], [0, 0, 100], [0, 0, 200], [0, 0, 300]]}],
      "children": [{"template": "Runner", "name": "Runner",
                    "overrides": {"SplineFollower": {"m_Spline": {"ref": "Track", "component": "Spline"}}}}]})",
                               issues);
    EXPECT_NE(track, nullptr) << issues.Summary();
    auto* runner = track->GetTransform().Find("Runner")->GetSceneObject().Get<RunnerGenerator::Runner>();
    level->m_Runner = runner;
    m_Shooter = runner->m_RunnerShooterController.Get();
    m_Shooter->m_ShootData.m_FireRate = 0.0f;  // no bullets needed

    SceneObject* canvas = SceneObject::Create("Canvas", &TestScene());
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasScaler>();
    m_Readout = Engine::Instantiate("WeaponReadout", &canvas->GetTransform());
    m_Info = m_Readout->Get<Game::ShootInfo>();
    m_Slider = m_Readout->Get<Game::WeaponSlider>();
    Frames(2);
  }
  SceneObject* Build(std::string_view json, Engine::LoadIssues& issues) {
    auto doc = Engine::JsonDocument::Parse(json);
    Engine::ObjectTreeBuilder builder(TestScene(), issues, "test.json");
    SceneObject* built = builder.Build(doc->Root(), nullptr);
    if (!builder.Finish()) return nullptr;
    builder.RunHooks();
    return built;
  }
  // Damage to `damage`, then long enough for the weapon change and the bar's easing.
  void Damage(float damage, float seconds = 2.0f) {
    m_Shooter->m_ShootData.m_Damage = damage;
    Frames(static_cast<int>(seconds * 60));
  }
  float Fill() const { return m_Slider->m_Slider->m_FillAmount; }

  Managers::GameManager* m_Game = nullptr;
  RunnerShooterController* m_Shooter = nullptr;
  SceneObject* m_Readout = nullptr;
  Game::ShootInfo* m_Info = nullptr;
  Game::WeaponSlider* m_Slider = nullptr;
};

TEST_F(WeaponReadoutTest, TheStatsFollowTheShotDataWithOneDecimal) {
  EXPECT_EQ(m_Info->Controller(), m_Shooter);  // found through the level's runner
  auto& data = m_Shooter->m_ShootData;
  data.m_Damage = 2.5f;
  data.m_FireRate = 1.25f;
  data.m_Range = 24.0f;
  Frames(1);
  EXPECT_EQ(m_Info->m_DamageText->m_Text, "2.5");
  EXPECT_EQ(m_Info->m_FireRateText->m_Text, "1.2");  // 1.25f rounds to even
  EXPECT_EQ(m_Info->m_RangeText->m_Text, "24.0");
}

// A gate passed in play pops the change it made over its read-out, in the gate's colour for its
// sign: a "+10" damage gate says +1.0 in blue, a "-4" fire-rate gate -0.4 in red. A change made
// outside play shows only in the figures.
TEST_F(WeaponReadoutTest, AGatePassedInPlayPopsTheChangeItMadeInTheGatesColour) {
  auto* squad = m_Shooter->GetSceneObject()
                    .FindInParents<RunnerGenerator::Runner>()
                    ->m_RotationContainer->FindInChildren<Engine::BoxCollider>();
  ASSERT_NE(squad, nullptr);
  auto pass = [&](const char* name, int type, float value) {
    SceneObject* gate = Engine::Instantiate("GateDefault");
    gate->SetName(name);
    auto* stat = gate->Get<RunnerGenerator::GateDefault>();
    stat->m_GateType = static_cast<Data::GateType>(type);
    stat->m_Value = value;
    Frames(1);
    stat->OnTriggerEnter(*squad);
    Frames(2);
    return stat;
  };
  struct Case {
    int type;
    float value;
    const char* popup;
    const char* shown;
    bool up;
  };
  const Case cases[] = {{0, 10.0f, "Stats/Damage/Change", "+1.0", true},
                        {1, -4.0f, "Stats/FireRate/Change", "-0.4", false},
                        {2, 25.0f, "Stats/Range/Change", "+2.5", true}};
  m_Shooter->m_ShootData.m_FireRate = 1.0f;
  m_Game->m_State = State::Playing;
  Frames(1);
  for (const Case& c : cases) {
    auto* gate = pass(c.popup, c.type, c.value);
    SceneObject* popup = &m_Readout->GetTransform().Find(c.popup)->GetSceneObject();
    ASSERT_TRUE(popup->ActiveSelf()) << c.popup;
    const auto* label = popup->Get<Engine::UiText>();
    EXPECT_EQ(label->m_Text, c.shown);
    Engine::Color expected = c.up ? gate->Parameters().m_PositiveColor : gate->Parameters().m_NegativeColor;
    expected.a = 1.0f;
    EXPECT_EQ(label->m_Color, expected) << c.popup;
    Frames(90);
    EXPECT_FALSE(popup->ActiveSelf()) << "gone after its second";
  }
  m_Game->m_State = State::Finishing;
  m_Shooter->m_ShootData.m_Damage += 5.0f;
  Frames(2);
  EXPECT_FALSE(m_Readout->GetTransform().Find("Stats/Damage/Change")->GetSceneObject().ActiveSelf());
}

// The bar follows the damage between the current stage's trigger and the next one's, with the
// two stages' icons and triggers beside it: full at the last stage, empty below the current
// trigger.
TEST_F(WeaponReadoutTest, TheEvolutionBarFollowsTheDamageBetweenStages) {
  struct Case {
    float damage;
    float fill;
    const char *current, *next, *currentIcon, *nextIcon;
  };
  for (const Case& c :
       {Case{1.75f, 0.5f, "1", "2.5", "Weapon1", "Weapon2"}, Case{3.75f, 0.5f, "2.5", "5", "Weapon2", "Weapon3"},
        Case{8.0f, 1.0f, "5", "5", "Weapon3", "Weapon3"},
        Case{2.0f, 0.667f, "1", "2.5", "Weapon1", "Weapon2"}}) {  // back to stage 0 below 2.5
    Damage(c.damage);
    EXPECT_NEAR(Fill(), c.fill, 0.01f) << c.damage;
    EXPECT_EQ(m_Slider->m_CurrentText->m_Text, c.current) << c.damage;
    EXPECT_EQ(m_Slider->m_NextText->m_Text, c.next) << c.damage;
    EXPECT_EQ(m_Slider->m_CurrentImage->m_Sprite, c.currentIcon) << c.damage;
    EXPECT_EQ(m_Slider->m_NextImage->m_Sprite, c.nextIcon) << c.damage;
  }
  Damage(0.5f);  // under the first trigger (after a fly-in)
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
  EXPECT_FALSE(m_Log.Contains("no sprite"));
}

// A change of stage runs the bar full for half a second and then drops it to the new stage's
// progress; it plays the evolve feedbacks only while the game is played.
TEST_F(WeaponReadoutTest, AStageChangeRunsTheBarFullThenDropsItBack) {
  SceneObject* lists = SceneObject::Create("Evolve", &TestScene());
  lists->AddComponent<Engine::FeedbackSetActive>()->m_Target = Engine::Ref<SceneObject>(lists->CreateChild("Flash"));
  auto* feedback = lists->AddComponent<Engine::FeedbackPlayer>();
  int played = 0;
  feedback->OnPlay().Add([&played] { ++played; });
  m_Slider->m_EvolveFeedbacks = Engine::Ref<Engine::FeedbackPlayer>(feedback);

  m_Game->m_State = State::Playing;
  Damage(2.0f);
  const float before = Fill();
  Damage(2.6f, 0.3f);  // stage 1 from 2.5: the bar heads for full
  EXPECT_TRUE(m_Slider->isEvolving);
  EXPECT_GT(Fill(), 0.9f);
  EXPECT_GT(Fill(), before);
  EXPECT_EQ(played, 1);
  Damage(2.6f, 2.0f);
  EXPECT_FALSE(m_Slider->isEvolving);
  EXPECT_NEAR(Fill(), 0.04f, 0.01f);  // (2.6 - 2.5) / (5 - 2.5)

  // A change outside play (back to stage 0): no feedbacks, and the bar follows the damage
  // ((2 - 1) / (2.5 - 1)) instead of running full.
  m_Game->m_State = State::Finishing;
  Damage(2.0f, 0.3f);
  EXPECT_TRUE(m_Slider->isEvolving);
  EXPECT_EQ(played, 1);
  EXPECT_GT(Fill(), 0.3f);
  EXPECT_LT(Fill(), 0.67f);
}

TEST_F(WeaponReadoutTest, AWeaponIconTheSpriteSetLacksIsOneErrorNamingTheImage) {
  m_Shooter->m_EvolveDataList[1].m_Shooter->m_Icon = "Laser";
  Frames(3);
  EXPECT_EQ(m_Log.Count("no sprite \"Laser\""), 1u);
  EXPECT_TRUE(m_Log.Contains("Canvas/WeaponReadout/Evolution/Next/Icon"));
}

}  // namespace
