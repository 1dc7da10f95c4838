/*
 * Runs a health read-out on a child of a damageable obstacle for counted frames and checks the
 * text it writes: easing up from zero, settling on the rounded health, then following a hit down.
 * A second case gives it nothing to read and expects the label untouched.
 */
#include "game/ui/InteractableHealthIndicator.h"

#include <gtest/gtest.h>

#include "engine/render/TextLabel.h"
#include "game/shooting/Bullet.h"
#include "game/track/Interactable.h"
#include "game/track/ModuleDamageable.h"
#include "game/track/obstacles/Obstacle.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;

namespace {

class InteractableHealthIndicatorTest : public Testing::GameFixture {
 protected:
  // A label under `parent` with a read-out that writes into it.
  UI::InteractableHealthIndicator* Indicator(Engine::SceneObject& parent, Engine::TextLabel*& label) {
    // The read-out gets no reference to the obstacle; it sits one level below `parent`, so it has
    // to find what it reports on by itself.
    Engine::SceneObject* object = parent.CreateChild("Number");
    label = object->AddComponent<Engine::TextLabel>();
    // A text that no health value produces, so a label never written to can be told from one
    // showing 0.
    label->m_Text = "?";
    auto* indicator = object->AddComponent<UI::InteractableHealthIndicator>();
    indicator->m_TxtValue = Engine::Ref<Engine::Component>(label);
    return indicator;
  }
};

TEST_F(InteractableHealthIndicatorTest, FollowsTheHealthRoundedBetweenItsFixes) {
  Engine::SceneObject* block = Engine::SceneObject::Create("Block", &TestScene());
  auto* obstacle = block->AddComponent<RunnerGenerator::Obstacle>();
  auto* module = block->AddComponent<Game::ModuleDamageable>();
  module->m_HealhType = Game::ModuleDamageable::HealthType::Health;
  module->m_MaxHealth = 12;
  // Worked out after the type and the maximum are set, so the module starts at 12.
  module->CalculateHealth();
  Engine::TextLabel* label = nullptr;
  auto* indicator = Indicator(*block, label);
  indicator->m_LerpSpeed = 3.0f;
  indicator->m_PretFix = "HP ";
  indicator->m_PostFix = "!";
  Frames(5);  // on its way up from 0
  EXPECT_NE(label->Text(), "HP 12!");
  // `rfind` with position 0 matches only at the very start, so this is a "starts with" check: the
  // prefix is there even while the number is still moving.
  EXPECT_EQ(label->Text().rfind("HP ", 0), 0u);
  Frames(120);
  EXPECT_EQ(label->Text(), "HP 12!");
  auto* bullet = Engine::SceneObject::Create("Bullet", &TestScene())->AddComponent<Bullet>();
  bullet->m_Value = 4.6f;
  obstacle->Damage(bullet, {});
  Frames(120);
  EXPECT_EQ(label->Text(), "HP 7!");  // 7.4 rounds to 7
}

TEST_F(InteractableHealthIndicatorTest, ShowsNothingWithoutAnInteractable) {
  Engine::SceneObject* loose = Engine::SceneObject::Create("Loose", &TestScene());
  Engine::TextLabel* label = nullptr;
  Indicator(*loose, label);
  Frames(30);
  EXPECT_EQ(label->Text(), "?");
}

}  // namespace
