/*
 * Checks how a track block takes damage, breaks and is touched, by loading blocks from scene JSON
 * and calling their methods directly. LoadBlock builds a block and wires its damage list, its
 * break list and its two feedback players to the Heard entry of the same name. Hit then sends a
 * bullet's damage into the block, and the tests compare the block's state, its module's numbers
 * and what Heard collected. No frame is run in these tests, so an expected effect has to be in
 * place when the call returns.
 */
#include "game/track/Interactable.h"

#include <gtest/gtest.h>

#include "engine/feedback/FeedbackPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "game/track/ModuleDamageable.h"
#include "tests/game/support/TrackFixture.h"

using namespace Orvane;
using Game::ModuleDamageable;
using HealthType = Game::ModuleDamageable::HealthType;
using RunnerGenerator::Interactable;

namespace {

// What one block's lists and feedbacks heard.
struct Heard {
  std::vector<float> damages;
  // The play counts come from the feedback players and not from the block's break list, so they
  // can differ from `breaks`: the crate test expects one break and two plays.
  int breaks = 0, hitPlays = 0, breakPlays = 0;
};

class InteractableTest : public Testing::TrackFixture {
 protected:
  // A block with a trigger, an obstacle and a damageable module, and feedback lists for its hits
  // and its break; `name` keeps blocks of one test apart.
  Interactable* LoadBlock(const std::string& name, HealthType type, float maxHealth, float maxHitCount,
                          bool useModule = true) {
    // Fill replaces "$N" wherever those characters stand, even at the start of a longer word, so a
    // new placeholder here must not begin with the name of another one.
    const std::string json = Fill(R"([{"name": "$N", "layer": "Interactable",
      "components": [
        {"type": "BoxCollider", "m_IsTrigger": true},
        {"type": "Obstacle", "m_InteractionLayers": ["Player"], "m_InteractionTags": ["Player"],
         "m_Colliders": [{"ref": "$N", "component": "BoxCollider"}]},
        {"type": "ModuleDamageable", "m_UseModule": $USE, "m_HealhType": $TYPE, "m_MaxHealth": $HEALTH,
         "m_MaxHitCount": $HITS, "m_DamageFeedbacks": {"ref": "$N/Hit", "component": "FeedbackPlayer"},
         "m_BreakFeedbacks": {"ref": "$N/Break", "component": "FeedbackPlayer"}}],
      "children": [
        {"name": "Hit", "components": [{"type": "FeedbackPlayer"}, {"type": "FeedbackTweenScale", "m_Target": {"ref": "$N"}}]},
        {"name": "Break", "components": [{"type": "FeedbackPlayer"}, {"type": "FeedbackSetActive", "m_Change": 1}]}]}])",
                                  {{"N", name},
                                   {"USE", useModule ? "true" : "false"},
                                   {"TYPE", std::to_string(static_cast<int>(type))},
                                   {"HEALTH", std::to_string(maxHealth)},
                                   {"HITS", std::to_string(maxHitCount)}});
    // A fatal ASSERT needs a function returning void, so a failed load is only recorded here and
    // the null return below lets the caller stop.
    EXPECT_EQ(Load(json), "");
    Interactable* block = Find<Interactable>(name.c_str());
    if (!block) return nullptr;
    // A name used twice in one test would add both blocks' counts into one entry.
    Heard& heard = m_Heard[name];
    block->OnDamageAction.Add(Core::Callback<float>::Make(this, 1, [&heard](float d) { heard.damages.push_back(d); }));
    block->OnBreakAction.Add(Core::Callback<>::Make(this, 2, [&heard] { ++heard.breaks; }));
    Find<Engine::FeedbackPlayer>((name + "/Hit").c_str())->OnPlay().Add([&heard] { ++heard.hitPlays; });
    Find<Engine::FeedbackPlayer>((name + "/Break").c_str())->OnPlay().Add([&heard] { ++heard.breakPlays; });
    return block;
  }
  static ModuleDamageable& Module(Interactable& block) { return *block.m_ModuleDamageable.Get(); }
  // All `times` hits come from one bullet, so this also relies on a block taking the same bullet
  // repeatedly. With `times` 0 the block is not touched.
  void Hit(Interactable& target, float damage, int times = 1) {
    Bullet* bullet = MakeBullet(damage);
    for (int i = 0; i < times; ++i) target.Damage(bullet, {0, 1, 0});
  }

  // The callbacks of earlier blocks hold references to their entries. A std::map leaves its
  // elements in place when others are added, which a vector would not.
  std::map<std::string, Heard> m_Heard;
};

// Whatever the upgrades and each bullet's damage, a hit-count object takes exactly its count.
TEST_F(InteractableTest, HitCountObjectTakesExactlyItsHitCount) {
  struct Case {
    float hits, damage, fireRate, bullet, startHealth;
  };
  // The start health is damage x fire rate x hits, whatever the bullet does: 2 x 3 x 5 = 30 in the
  // first two rows, with bullets of 1 and of 1000. Each hit then takes 30 / 5 = 6.
  const Case cases[] = {
      {5, 2, 3, 1, 30},           {5, 2, 3, 1000, 30}, {7, 1.3f, 1.45f, 0.01f, 13.195f}, {13, 2.5f, 1.15f, 0, 37.375f},
      {3, 3.5f, 1.8f, 50, 18.9f}, {1, 1, 1, 1, 1},     {29, 1.45f, 1.6f, 7, 67.28f}};
  // This makes the upgrade manager, so it has to come before Instance() is used below.
  SetUpgrades(1, 1);
  auto* damage = IncrementalIdle::IncrementalManager::Instance()->GetProperty("Damage");
  auto* fireRate = IncrementalIdle::IncrementalManager::Instance()->GetProperty("FireRate");
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hits << " hits at damage " << c.damage << " x fire rate " << c.fireRate);
    // Both upgrades are set before the block is loaded, because its health is read right after
    // loading.
    damage->m_Values[0].m_Value = c.damage;
    fireRate->m_Values[0].m_Value = c.fireRate;
    const std::string name = "Block " + std::to_string(index++);
    // The maximum health of 100 plays no part for this type; the start health checked below comes
    // from the upgrades and the count.
    Interactable* block = LoadBlock(name, HealthType::HitCount, 100, c.hits);
    ASSERT_NE(block, nullptr);
    ModuleDamageable& module = Module(*block);
    EXPECT_NEAR(module.m_Health, c.startHealth, 1e-3f);
    EXPECT_NEAR(module.m_HealthDecreaseValue, c.startHealth / c.hits, 1e-4f);
    // One hit short of the count. For a count of 1 this is no hit at all, and the checks below
    // look at an untouched block.
    Hit(*block, c.bullet, static_cast<int>(c.hits) - 1);
    EXPECT_EQ(block->m_State, Interactable::State::None);
    EXPECT_GT(module.m_Health, 0.0f);
    Hit(*block, c.bullet);
    EXPECT_EQ(block->m_State, Interactable::State::Broken);
    // Compared exactly: a small remainder from taking 13.195 / 7 away seven times in float would
    // fail here.
    EXPECT_EQ(module.m_Health, 0.0f);
    EXPECT_EQ(module.m_DamageCount, static_cast<int>(c.hits));
    EXPECT_EQ(m_Heard[name].breaks, 1);
    // The damage list hears the bullet's own value, not the health taken: five times 1000 in the
    // second row, though each hit costs 6.
    EXPECT_EQ(m_Heard[name].damages, std::vector<float>(static_cast<size_t>(c.hits), c.bullet));
  }
}

TEST_F(InteractableTest, HealthTypesTakeHitsTheirOwnWay) {
  Interactable* infinite = LoadBlock("Infinite", HealthType::Infinity, 100, 5);
  Interactable* health = LoadBlock("Health", HealthType::Health, 10, 5);
  // Far more than the limits of 100 health and 5 hits given above, to show that neither applies to
  // this type.
  Hit(*infinite, 1e6f, 200);
  EXPECT_EQ(Module(*infinite).m_Health, 9999.0f);
  EXPECT_EQ(Module(*infinite).m_DamageCount, 200);
  EXPECT_EQ(infinite->m_State, Interactable::State::None);
  EXPECT_EQ(m_Heard["Infinite"].breaks, 0);
  EXPECT_EQ(m_Heard["Infinite"].hitPlays, 200);

  // 10 - 4 - 4 leaves 2, so the next hit of 4 would end at -2 without the clamp.
  Hit(*health, 4, 2);
  EXPECT_FLOAT_EQ(Module(*health).m_Health, 2.0f);
  EXPECT_EQ(health->m_State, Interactable::State::None);
  Hit(*health, 4);  // past zero: clamped
  EXPECT_EQ(Module(*health).m_Health, 0.0f);
  EXPECT_EQ(health->m_State, Interactable::State::Broken);
}

TEST_F(InteractableTest, SwitchedOffModuleMakesTheObjectImmune) {
  // Three hits of 100 would break this block ten times over if the module were in use.
  Interactable* block = LoadBlock("Block", HealthType::Health, 10, 5, false);
  Hit(*block, 100, 3);
  EXPECT_TRUE(m_Heard["Block"].damages.empty());
  EXPECT_EQ(Module(*block).m_DamageCount, 0);
  EXPECT_EQ(block->m_State, Interactable::State::None);
  block->Break();  // broken from outside, the module stays quiet
  // The block's own break list is still told; only the module's feedbacks stay out of it.
  EXPECT_EQ(m_Heard["Block"].breaks, 1);
  EXPECT_EQ(m_Heard["Block"].breakPlays, 0);
}

TEST_F(InteractableTest, BreakTakesEffectOnceWhateverTheWay) {
  Interactable* block = LoadBlock("Crate", HealthType::Health, 2, 5);
  // Two hits of 1 use up the health of 2, so the second one breaks the crate.
  Hit(*block, 1, 2);
  EXPECT_EQ(block->m_State, Interactable::State::Broken);
  EXPECT_FALSE(Find<Engine::BoxCollider>("Crate")->IsEnabled());
  // The breaking hit plays the break feedbacks through the break list, and the module once more.
  EXPECT_EQ(m_Heard["Crate"].breakPlays, 2);
  Hit(*block, 1);  // a broken object still counts hits
  block->Break();
  // Breaking again, through the block or through the module, adds neither a break call nor a log
  // line.
  Module(*block).Break();
  EXPECT_EQ(Module(*block).m_DamageCount, 3);
  EXPECT_EQ(m_Heard["Crate"].breaks, 1);
  EXPECT_EQ(m_Log.Count("break Crate"), 1u);
  // An untouched object goes straight to Broken.
  Interactable* other = LoadBlock("Other", HealthType::Health, 2, 5);
  other->Break();
  EXPECT_EQ(other->m_State, Interactable::State::Broken);
  EXPECT_EQ(m_Log.Count("break Other"), 1u);
}

// Only a collider whose object is on a listed layer and carries a listed tag interacts, once.
TEST_F(InteractableTest, InteractionNeedsBothALayerAndATagThatAreListed) {
  struct Case {
    const char* layer;
    const char* tag;
    bool interacts;
  };
  // One row matches on both, two miss on one side each, and the last misses on both. LoadBlock
  // lists just "Player" for layers and for tags.
  const Case cases[] = {{"Player", "Player", true},
                        {"Player", "Enemy", false},
                        {"Default", "Player", false},
                        {"Bullet", "Bullet", false}};
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.layer << " / " << c.tag);
    const std::string name = "Gate " + std::to_string(index++);
    Interactable* block = LoadBlock(name, HealthType::Infinity, 100, 5);
    // With this flag off, the single interaction expected below cannot be the flag's doing.
    block->m_SingleInteraction = false;
    // The callback refers to this local and stays on the block, so the block must not interact
    // again after this round of the loop.
    int interactions = 0;
    block->OnInteractionAction.Add(Core::Callback<>::Make(this, 3, [&interactions] { ++interactions; }));
    Engine::SceneObject* other = Engine::SceneObject::Create("Other", &TestScene());
    other->SetLayer(Engine::Layers::NameToLayer(c.layer));
    other->SetTag(c.tag);
    auto* collider = other->AddComponent<Engine::BoxCollider>();
    block->OnTriggerEnter(*collider);
    block->OnTriggerEnter(*collider);  // a second entry: the base interacts once only
    EXPECT_EQ(interactions, c.interacts ? 1 : 0);
    EXPECT_EQ(block->m_State, c.interacts ? Interactable::State::Interacted : Interactable::State::None);
  }
}

}  // namespace
