#include "game/track/minions/Minion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/track/minions/CloneMinion.h"
#include "tests/game/support/TrackFixture.h"

using namespace Orvane;
using RunnerGenerator::CloneMinion;
using RunnerGenerator::Minion;
using State = Data::MinionAnimState;

namespace {

class MinionTest : public Testing::TrackFixture {
 protected:
  // The game's minion template named `name` with these levels (each {base clone count, gauge
  // length}), and a pool of its clones.
  Minion* MakeMinion(const std::string& name, const std::vector<std::pair<int, int>>& levels, int pool = 64) {
    std::string records;
    for (const auto& [count, trigger] : levels)
      records += (records.empty() ? "" : ", ") + Fill(R"({"m_Color": "#40C060", "m_Scale": [1, 1, 1],
          "m_TriggerValue": $T, "m_CloneCount": $C})",
                                                      {{"T", std::to_string(trigger)}, {"C", std::to_string(count)}});
    EXPECT_EQ(Load(Fill(R"([{"name": "$N Pool", "components": [{"type": "Pooler", "m_Pools": [
                              {"m_ObjectToPool": {"template": "CloneMinion"}, "m_PoolSize": $P}]}]},
                            {"template": "Minion", "name": "$N", "overrides": {"Minion": {"m_MinionDataList": [$R]}}}])",
                        {{"N", name}, {"R", records}, {"P", std::to_string(pool)}})),
              "");
    return Find<Minion>(name.c_str());
  }

  std::vector<CloneMinion*> Clones() {
    std::vector<CloneMinion*> all, thrown;
    for (const auto& root : TestScene().Roots()) root->FindAllInChildren<CloneMinion>(all);
    for (CloneMinion* clone : all)
      if (clone->GetSceneObject().ActiveInHierarchy()) thrown.push_back(clone);
    return thrown;
  }

  std::string Text(const std::string& path) { return Find<Engine::TextLabel>(path.c_str())->Text(); }
};

// Each hit throws ⌊CloneNo⌋ + the level's own count of clones (the level of the hit, before the
// gauge point it adds), and the labels show the count now and after one more.
TEST_F(MinionTest, EachHitThrowsTheCloneCountOfItsLevel) {
  struct Case {
    float cloneNo;
    std::vector<std::pair<int, int>> levels;
    int hits;
    int clones;
    const char* current;
    const char* next;
  };
  const Case cases[] = {
      {0.0f, {{1, 10}}, 4, 4, "1", "2"},
      {2.6f, {{1, 10}}, 3, 9, "3", "4"},
      {1.0f, {{0, 10}}, 5, 5, "1", "2"},
      // Two hits fill the first gauge: the third hit throws the second level's count.
      {2.6f, {{1, 2}, {3, 2}}, 3, 3 + 3 + 5, "5", "6"},
      {0.0f, {{0, 10}}, 6, 0, "0", "1"},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "CloneNo " << c.cloneNo << ", " << c.hits << " hits");
    SetUpgrade("CloneNo", c.cloneNo);
    const std::string name = "Minion " + std::to_string(index++);
    Minion* minion = MakeMinion(name, c.levels);
    ASSERT_NE(minion, nullptr);
    Frames(1);
    const size_t before = Clones().size();
    for (int i = 0; i < c.hits; ++i)
      minion->Damage(MakeBullet(1), minion->GetTransform().Position() - Engine::Vector3(0, 0, 2));
    EXPECT_EQ(minion->ClonesThrown(), c.clones);
    EXPECT_EQ(Clones().size() - before, static_cast<size_t>(c.clones));
    EXPECT_EQ(Text(name + "/Gauge/Current"), c.current);
    EXPECT_EQ(Text(name + "/Gauge/Next"), c.next);
    Destroy(&minion->GetSceneObject());
    Frames(1);
  }
}

// Each hit pops the clone count up on one of the minion's few texts, taking the oldest again:
// the showing it replaces ends with it, so a hail of hits keeps no routine waiting for it.
TEST_F(MinionTest, AHitsPopUpEndsWhenALaterHitTakesItsText) {
  SetUpgrade("CloneNo", 0.0f);
  Minion* minion = MakeMinion("Busy", {{0, 100000}});
  ASSERT_NE(minion, nullptr);
  Frames(1);
  const size_t before = m_Runtime->Routines().RunningCount();
  for (int frame = 0; frame < 10; ++frame) {
    for (int i = 0; i < 40; ++i)
      minion->Damage(MakeBullet(1), minion->GetTransform().Position() - Engine::Vector3(0, 0, 2));
    Frames(1);
  }
  Frames(1);
  // The texts still showing, and the bulge of the last hit.
  EXPECT_LE(m_Runtime->Routines().RunningCount(), before + static_cast<size_t>(minion->m_FloatingTextCount) + 1);
}

// Hits in quick succession fill the gauge and evolve the minion on the last one (bigger, the
// next colour, the gauge empty); with pauses the gauge drains. At the last level it still
// changes colour. A minion the squad has touched throws nothing more.
TEST_F(MinionTest, TheGaugeEvolvesDrainsAndStopsOnceTouched) {
  SetUpgrade("CloneNo", 0.0f);
  ASSERT_EQ(Load(R"([{"name": "Pool", "components": [{"type": "Pooler", "m_Pools": [
      {"m_ObjectToPool": {"template": "CloneMinion"}, "m_PoolSize": 8}]}]},
    {"template": "Minion", "name": "M", "overrides": {"Minion": {"m_MinionDataList": [
      {"m_Color": "#FF0000", "m_Scale": [1, 1, 1], "m_TriggerValue": 10, "m_CloneCount": 1},
      {"m_Color": "#00FF00", "m_Scale": [1.5, 1.5, 1.5], "m_TriggerValue": 4, "m_CloneCount": 1}]}}}])"),
            "");
  auto* minion = Find<Minion>("M");
  Frames(1);
  const Engine::Vector3 from = minion->GetTransform().Position() - Engine::Vector3(0, 0, 3);
  for (int i = 0; i < 9; ++i) minion->Damage(MakeBullet(1), from);
  EXPECT_EQ(minion->m_CurrentLevel, 1);
  EXPECT_FLOAT_EQ(minion->m_FixedValue, 9.0f);
  minion->Damage(MakeBullet(1), from);
  EXPECT_EQ(minion->m_CurrentLevel, 2);
  EXPECT_FLOAT_EQ(minion->m_FixedValue, 0.0f);
  EXPECT_FLOAT_EQ(minion->GetTransform().LocalScale().x, 1.5f);
  EXPECT_EQ(minion->m_Renderer->BaseColor(), Engine::Color(0, 1, 0));

  // Two hits, then a second of rest: the gauge drains by 5 points a second.
  minion->Damage(MakeBullet(1), from);
  minion->Damage(MakeBullet(1), from);
  Frames(12);
  EXPECT_NEAR(minion->m_FixedValue, 1.0f, 0.05f);
  Frames(60);
  EXPECT_FLOAT_EQ(minion->m_FixedValue, 0.0f);

  // The last level's gauge filled: same level and size, the colour moves on (round to the first).
  for (int i = 0; i < 4; ++i) minion->Damage(MakeBullet(1), from);
  EXPECT_EQ(minion->m_CurrentLevel, 2);
  EXPECT_FLOAT_EQ(minion->GetTransform().LocalScale().x, 1.5f);
  EXPECT_EQ(minion->m_Renderer->BaseColor(), Engine::Color(1, 0, 0));

  // The squad's touch: no more clones or gauge points, and no knock-back.
  const int64_t thrown = minion->ClonesThrown();
  Engine::SceneObject* squad = Engine::SceneObject::Create("Squad", &TestScene());
  squad->SetLayer(Engine::Layers::NameToLayer("Player"));
  squad->SetTag("Player");
  minion->OnInteraction(*squad->AddComponent<Engine::BoxCollider>());
  minion->Damage(MakeBullet(1), from);
  EXPECT_EQ(minion->ClonesThrown(), thrown);
  EXPECT_FLOAT_EQ(minion->m_FixedValue, 0.0f);
}

// A hit bulges the body and its face by blend shape 0 up to full weight and back to nothing in
// 0.4 s, the minion showing its clone state meanwhile.
TEST_F(MinionTest, AHitBulgesTheBodyAndFaceAndComesBack) {
  SetUpgrade("CloneNo", 0.0f);
  Minion* minion = MakeMinion("M", {{1, 10}});
  Frames(1);
  Engine::MeshRenderer* body = minion->m_Renderer.Get();
  Engine::MeshRenderer* face = minion->m_BulgeRenderers.at(0).Get();
  minion->Damage(MakeBullet(1), {0, 1, -3});
  float peak = 0.0f;
  bool cloneState = false;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    peak = std::max(peak, body->GetBlendShapeWeight(0));
    EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(0), body->GetBlendShapeWeight(0));
    cloneState |= minion->m_AnimState == State::Clone;
  }
  EXPECT_FLOAT_EQ(peak, Minion::BULGE_WEIGHT);
  EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(0), 0.0f);
  EXPECT_TRUE(cloneState);
  EXPECT_EQ(minion->m_AnimState, State::Idle);
}

}  // namespace
