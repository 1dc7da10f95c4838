#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/TextTarget.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/data/PlayableLimits.h"
#include "game/track/gates/Gate.h"
#include "game/track/gates/GateDefault.h"
#include "game/track/gates/GateMultiplier.h"
#include "tests/game/support/GateFixture.h"

using namespace Orvane;
using RunnerGenerator::GateDefault;
using RunnerGenerator::Interactable;

namespace {

// The shipped preset's colours: #2F7BFF, #9AA3B0 and #FF3B3B at alpha 0x73 (0.45).
const Engine::Color BLUE(0x2F / 255.0f, 0x7B / 255.0f, 1.0f, 0x73 / 255.0f);
const Engine::Color GREY(0x9A / 255.0f, 0xA3 / 255.0f, 0xB0 / 255.0f, 0x73 / 255.0f);
const Engine::Color RED(1.0f, 0x3B / 255.0f, 0x3B / 255.0f, 0x73 / 255.0f);

// A bullet's flight in miniature: a body that damages the first damageable it touches and goes.
class FlyingBullet : public Engine::Component {
 public:
  void OnTriggerEnter(Engine::Collider& other) override {
    auto* target = other.GetSceneObject().FindInParents<Interactable>();
    if (!target || !GetSceneObject().ActiveSelf()) return;
    target->Damage(GetSceneObject().Get<Bullet>(), GetTransform().Position());
    GetSceneObject().SetActive(false);
  }
};

class StatGateTest : public Testing::GateFixture {
 protected:
  GateDefault* Gate(const std::string& name, int type, float value, float multiplier = 1.0f, float x = 0.0f,
                    const std::string& more = "") {
    EXPECT_EQ(Load("[" + GateJson(name, type, value, multiplier, x, more) + "]"), "");
    return Find<GateDefault>(name.c_str());
  }
  std::string Shown(const char* gate) {
    return Find<Engine::TextLabel>((std::string(gate) + "/Value").c_str())->Text();
  }
  Engine::Color Panel(const char* gate) {
    return Find<Engine::MeshRenderer>((std::string(gate) + "/Panel").c_str())->BaseColor();
  }
};

// The number redraws with every hit, signed and in at most three significant digits, and the
// panel takes the preset's colour for its sign; the top bar follows the multiplier's sign.
TEST_F(StatGateTest, TheNumberAndItsColourFollowEveryHit) {
  struct Case {
    float value, multiplier;
    int hits;
    const char* shown;
    Engine::Color panel;
  };
  const Case cases[] = {{0, 1, 0, "0", GREY},   {-3, 1, 0, "-3", RED},           {-3, 1, 3, "0", GREY},
                        {-3, 1, 4, "+1", BLUE}, {-2.5f, 1, 0, "-2.5", RED},      {1500, 1, 0, "+1.5E+03", BLUE},
                        {5, -2, 3, "-1", RED},  {0.25f, 0.25f, 2, "+0.75", BLUE}};
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "Gate " + std::to_string(n++);
    SCOPED_TRACE(name);
    GateDefault* gate = Gate(name, 0, c.value, c.multiplier);
    Frames(1);
    Bullet* bullet = MakeBullet(3);
    for (int i = 0; i < c.hits; ++i) gate->Damage(bullet, {0, 1, 0});
    EXPECT_EQ(Shown(name.c_str()), c.shown);
    EXPECT_EQ(Panel(name.c_str()), c.panel);
    EXPECT_EQ(Find<Engine::MeshRenderer>((name + "/Top").c_str())->BaseColor(), c.multiplier > 0 ? BLUE : RED);
    EXPECT_EQ(Find<Engine::TextLabel>((name + "/Title").c_str())->Text(), "DAMAGE");
  }
}

// Passing adds |value| x 0.1 to the gate's statistic, or takes it away down to the floor (1 for
// damage and range, 0.1 for fire rate); increases stop at what play keeps up with (99999, and
// the playable fire rate).
TEST_F(StatGateTest, PassingChangesTheStatisticWithinItsFloors) {
  struct Case {
    int type;
    float value, before, after;
  };
  const Case cases[] = {
      {0, -20, 2.5f, 1.0f}, {1, -20, 1.5f, 0.1f},      {2, -20, 3.0f, 1.0f},
      {0, 20, 1.0f, 3.0f},  {1, 5, 1.0f, 1.5f},        {2, 30, 10.0f, 13.0f},
      {0, 0, 2.0f, 2.0f},   {0, 2e6f, 1.0f, 99999.0f}, {1, 2e3f, 1.0f, Data::PlayableLimits::MAX_FIRE_RATE}};
  Game::RunnerShooterController::ShootData& shot = Level();
  Engine::BoxCollider* squad = Squad();
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "Gate " + std::to_string(n++);
    SCOPED_TRACE(name);
    GateDefault* gate = Gate(name, c.type, c.value);
    Frames(1);
    float* stat = c.type == 0 ? &shot.m_Damage : c.type == 1 ? &shot.m_FireRate : &shot.m_Range;
    *stat = c.before;
    ASSERT_TRUE(gate->IsValidInteraction(*squad));
    gate->OnInteraction(*squad);
    EXPECT_FLOAT_EQ(*stat, c.after);
    EXPECT_EQ(RunnerGenerator::Gate::LastPassed(), gate);
  }
}

// Passing one gate of a group closes the others to that runner object: they count as
// interacted and refuse it, while another runner object still passes them (and changes the
// statistic, without the gate's feedback). Each gate counts a runner object once.
TEST_F(StatGateTest, PassingOneGateOfAGroupClosesTheOthers) {
  Game::RunnerShooterController::ShootData& shot = Level();
  const std::string related = R"(, "m_RelatedGates": [{"ref": "$OTHER", "component": "GateDefault"}])";
  ASSERT_EQ(Load("[" + GateJson("Left", 0, 10, 1, -2.5f, Fill(related, {{"OTHER", "Right"}})) + ", " +
                 GateJson("Right", 0, 30, 1, 2.5f, Fill(related, {{"OTHER", "Left"}})) + "]"),
            "");
  auto* left = Find<GateDefault>("Left");
  auto* right = Find<GateDefault>("Right");
  Frames(1);
  Engine::BoxCollider* squad = Squad();
  left->OnTriggerEnter(*squad);
  EXPECT_FLOAT_EQ(shot.m_Damage, 2.0f);
  EXPECT_EQ(right->m_State, Interactable::State::Interacted);
  EXPECT_FALSE(right->IsValidInteraction(*squad));
  right->OnTriggerEnter(*squad);
  left->OnTriggerEnter(*squad);
  EXPECT_FLOAT_EQ(shot.m_Damage, 2.0f);

  Engine::BoxCollider* second = Squad("Second");
  ASSERT_TRUE(right->IsValidInteraction(*second));
  right->OnTriggerEnter(*second);
  EXPECT_FLOAT_EQ(shot.m_Damage, 5.0f);
  EXPECT_FALSE(left->IsValidInteraction(*second));
}

// A question mark takes its hits first: each hides its share of the 54 balls and counts down
// (the count under the figure too) while the number stays; the last one opens the gate without
// raising it, and the next hit does. With no hits to take it opens on the first.
TEST_F(StatGateTest, AQuestionMarkTakesItsHitsBeforeTheNumberMoves) {
  struct Case {
    int hitCount;
    size_t ballsPerHit;
  };
  for (const Case c : {Case{3, 18}, Case{4, 13}, Case{0, 0}}) {
    const std::string name = "Mystery " + std::to_string(c.hitCount);
    SCOPED_TRACE(name);
    std::string balls;
    for (int i = 0; i < 54; ++i) balls += std::string(i ? ", " : "") + R"({"name": "Ball"})";
    const std::string more = Fill(R"(, "m_IsQuestionMark": true, "m_QuestionHitCount": $HITS,
        "m_QuestionMark": {"ref": "$N/Figure"}, "m_QuestionHitText": {"ref": "$N/Count", "component": "TextLabel"})",
                                  {{"HITS", std::to_string(c.hitCount)}, {"N", name}});
    const std::string children = Fill(R"(, {"name": "Figure", "children": [$BALLS]},
        {"name": "Count", "components": [{"type": "TextLabel"}]})",
                                      {{"BALLS", balls}});
    ASSERT_EQ(Load("[" + GateJson(name, 0, 7, 1, 0, more, "GateDefault", children) + "]"), "");
    auto* gate = Find<GateDefault>(name.c_str());
    Engine::SceneObject* figure = TestScene().Find(name + "/Figure");
    auto* count = Find<Engine::TextLabel>((name + "/Count").c_str());
    Frames(1);
    EXPECT_TRUE(figure->ActiveSelf());
    EXPECT_FALSE(TestScene().Find(name + "/Value")->ActiveSelf());
    EXPECT_EQ(Panel(name.c_str()), Engine::Color(0.45f, 0.2f, 0.75f, 1.0f));
    EXPECT_EQ(count->Text(), std::to_string(c.hitCount));
    Bullet* bullet = MakeBullet(1);
    const auto shownBalls = [&] {
      size_t shown = 0;
      for (const auto& ball : figure->Children()) shown += ball->ActiveSelf() ? 1 : 0;
      return shown;
    };
    for (int hit = 1; hit < c.hitCount; ++hit) {
      gate->Damage(bullet, {0, 1, 0});
      EXPECT_EQ(shownBalls(), 54 - hit * c.ballsPerHit);
      EXPECT_EQ(count->Text(), std::to_string(c.hitCount - hit));
      EXPECT_TRUE(gate->m_IsQuestionMark);
    }
    gate->Damage(bullet, {0, 1, 0});
    EXPECT_FALSE(gate->m_IsQuestionMark);
    EXPECT_FALSE(figure->ActiveSelf());
    EXPECT_FALSE(count->GetSceneObject().ActiveSelf());
    EXPECT_EQ(Shown(name.c_str()), "+7");
    EXPECT_EQ(Panel(name.c_str()), BLUE);
    gate->Damage(bullet, {0, 1, 0});
    EXPECT_EQ(Shown(name.c_str()), "+8");
  }
}

// The squad runs through the left gate of a pair while bullets fly into it: the number grows with
// every hit, and damage changes once, in the step the squad passes, by the number shown then
// times the collect multiplier; the right gate, never passed, changes nothing.
TEST_F(StatGateTest, StatisticsChangeOnlyWhenTheSquadPassesByTheShownValue) {
  Game::RunnerShooterController::ShootData& shot = Level();
  const std::string related = R"(, "m_RelatedGates": [{"ref": "$OTHER", "component": "GateDefault"}])";
  ASSERT_EQ(Load("[" + GateJson("Left", 0, -3, 1, -2.5f, Fill(related, {{"OTHER", "Right"}})) + ", " +
                 GateJson("Right", 0, 9, 1, 2.5f, Fill(related, {{"OTHER", "Left"}})) + "]"),
            "");
  for (const char* name : {"Left", "Right"})
    TestScene().Find(name)->GetTransform().SetPosition({name[0] == 'L' ? -2.5f : 2.5f, 0, 20});
  Engine::BoxCollider* squadBox = Squad("Squad", -2.5f);
  squadBox->GetTransform().SetPosition({-2.5f, 0.5f, 0});
  auto* squad = squadBox->GetSceneObject().AddComponent<Engine::Rigidbody>();
  squad->SetIsKinematic(true);
  const int bulletLayer = Engine::Layers::NameToLayer("Bullet");
  const float dt = Engine::Time::FixedDeltaTime();
  std::vector<float> damage;
  std::vector<std::string> shown;
  for (int step = 0; step < 200; ++step) {
    const Engine::Vector3 at = squad->Position();
    squad->MovePosition(at + Engine::Vector3(0, 0, 7.5f * dt));
    if (step % 10 == 0 && at.z < 17.0f) {
      Engine::SceneObject* bullet = Engine::SceneObject::Create("Bullet", &TestScene());
      bullet->SetLayer(bulletLayer);
      bullet->GetTransform().SetPosition(at + Engine::Vector3(0, 1.0f, 1.0f));
      bullet->AddComponent<Bullet>()->m_Value = 1;
      auto* body = bullet->AddComponent<Engine::Rigidbody>();
      body->SetUseGravity(false);
      body->SetVelocity({0, 0, 40});
      bullet->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
      bullet->AddComponent<FlyingBullet>();
    }
    Frames(1, dt);
    damage.push_back(shot.m_Damage);
    shown.push_back(Shown("Left"));
  }
  // Hits raised the number past zero before the squad got there.
  int changes = 0, changedAt = -1;
  for (size_t i = 1; i < damage.size(); ++i)
    if (damage[i] != damage[i - 1]) ++changes, changedAt = static_cast<int>(i);
  ASSERT_EQ(changes, 1);
  const float value = std::stof(shown[static_cast<size_t>(changedAt)]);
  EXPECT_GT(value, 1.0f);
  EXPECT_FLOAT_EQ(damage[static_cast<size_t>(changedAt)] - damage[0], value * 0.1f);
  EXPECT_NE(shown.front(), shown[static_cast<size_t>(changedAt)]);
  EXPECT_EQ(Shown("Right"), "+9");
  EXPECT_EQ(Find<GateDefault>("Right")->m_State, Interactable::State::Interacted);
}

// A multiplier zone swallows what enters it on its layers and raises its gate's number by its
// increase for each; its panel takes the gate's colour for the increase's sign.
TEST_F(StatGateTest, AMultiplierZoneFeedsItsGate) {
  ASSERT_EQ(Load("[" + GateJson("Gate", 0, -1, 1) + R"(, {"name": "Zone", "components": [
      {"type": "GateMultiplier", "m_LayerMask": 256, "m_IncreaseValue": 2.5,
       "m_Gate": {"ref": "Gate", "component": "GateDefault"}, "m_Renderer": {"ref": "Zone/Panel", "component": "MeshRenderer"},
       "m_ValueText": {"ref": "Zone/Text", "component": "TextLabel"}}],
      "children": [{"name": "Panel", "components": [{"type": "MeshRenderer"}]},
                   {"name": "Text", "components": [{"type": "TextLabel"}]}]}])"),
            "");
  auto* zone = TestScene().Find("Zone")->Get<RunnerGenerator::GateMultiplier>();
  Frames(1);
  EXPECT_EQ(Find<Engine::TextLabel>("Zone/Text")->Text(), "+2.5");
  EXPECT_EQ(Find<Engine::MeshRenderer>("Zone/Panel")->BaseColor(), Engine::Color(BLUE.r, BLUE.g, BLUE.b, 0.8f));
  for (int layer : {8, 6}) {
    Engine::SceneObject* runner = Engine::SceneObject::Create("Runner", &TestScene());
    runner->SetLayer(layer);
    zone->OnTriggerEnter(*runner->AddComponent<Engine::BoxCollider>());
  }
  Frames(1);
  EXPECT_EQ(Shown("Gate"), "+1.5");
  EXPECT_EQ(TestScene().Find("Runner")->Layer(), 6);  // the swallowed one is gone
}

// A gate whose preset lacks its type, or that names none, does not load; the message names the
// object and the field.
TEST_F(StatGateTest, APresetWithoutTheGatesTypeIsALoadError) {
  Engine::AssetDatabase::Get().EnsureLoaded();
  auto* preset = dynamic_cast<Data::DefaultGatePreset*>(Engine::AssetDatabase::Get().Find("DefaultGatePreset"));
  ASSERT_NE(preset, nullptr);
  const auto kept = preset->m_TypeParameters;
  preset->m_TypeParameters.pop_back();
  const std::string error = Load("[" + GateJson("Far Gate", 2, 5, 1) + "]");
  preset->m_TypeParameters = kept;
  EXPECT_NE(error.find("Far Gate"), std::string::npos) << error;
  EXPECT_NE(error.find("m_Preset"), std::string::npos) << error;
  EXPECT_NE(error.find("Range"), std::string::npos) << error;
  EXPECT_EQ(TestScene().Find("Far Gate"), nullptr);

  std::string none = GateJson("Bare Gate", 0, 5, 1);
  none.replace(none.find(R"("m_Preset": {"asset": "DefaultGatePreset"},)"),
               std::string(R"("m_Preset": {"asset": "DefaultGatePreset"},)").size(), "");
  const std::string bare = Load("[" + none + "]");
  EXPECT_NE(bare.find("Bare Gate"), std::string::npos) << bare;
  EXPECT_NE(bare.find("m_Preset"), std::string::npos) << bare;
}

}  // namespace
