#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/render/TextLabel.h"
#include "game/track/minions/CloneMinion.h"
#include "game/track/minions/Minion.h"
#include "tests/game/support/TrackFixture.h"

using namespace Orvane;
using State = Data::MinionAnimState;

namespace {

class MinionTemplatesTest : public Testing::TrackFixture {};

// Every template of the platform section loads without a word in the log; each slot shows its
// reward's name on its pad, and a buff ten times its amount on its body.
TEST_F(MinionTemplatesTest, EachKindLoadsQuietlyAndTheSlotsShowTheirRewards) {
  SetUpgrades(1, 1);
  ASSERT_EQ(Load(R"([{"name": "Section", "components": [{"type": "SimulationArea",
      "m_GunPlatform": {"ref": "Section/GunPlatform", "component": "GunPlatform"},
      "m_PlatformContainer": {"ref": "Section/Platforms"}, "m_DistanceBetweenPlatforms": 3}],
    "children": [{"template": "SimulationEntrance", "name": "Entrance"},
                 {"template": "GunPlatform", "name": "GunPlatform"},
                 {"name": "Platforms", "children": [{"template": "PlatformStart", "name": "Start"}]}]}])"),
            "");
  struct Case {
    const char* kind;
    const char* reward;  // the reward object's name in the slot
    const char* title;
    const char* value;  // a buff's label, or null
  };
  const Case cases[] = {{"SlotDoubleShot", "Double Shot", "DOUBLE SHOT", nullptr},
                        {"SlotTripleShot", "Triple Shot", "TRIPLE SHOT", nullptr},
                        {"SlotPierce", "Pierce", "PIERCE", nullptr},
                        {"SlotRicochet", "Ricochet", "RICOCHET", nullptr},
                        {"SlotDamage", "Damage", "DAMAGE", "+5"},
                        {"SlotFireRate", "Fire Rate", "FIRE RATE", "+5"},
                        {"SlotRange", "Range", "RANGE", "+20"}};
  Engine::SceneObject* row = TestScene().Find("Section/Platforms");
  int z = 0;
  for (const Case& c : cases) {
    z += 3;
    ASSERT_EQ(Load(Fill(R"([{"template": "$K", "name": "$K", "transform": {"position": [0, 0, $Z]}}])",
                        {{"K", c.kind}, {"Z", std::to_string(z)}})),
              "");
    TestScene().Find(c.kind)->SetParent(row);
  }
  Frames(10);
  for (const Case& c : cases) {
    const std::string slot = std::string("Section/Platforms/") + c.kind;
    EXPECT_EQ(Find<Engine::TextLabel>((slot + "/Visual/Name").c_str())->Text(), c.title);
    if (c.value)
      EXPECT_EQ(Find<Engine::TextLabel>((slot + "/Slot Reward/" + c.reward + "/Body/Value").c_str())->Text(), c.value);
  }
  for (const std::string& line : m_Log.Lines()) ADD_FAILURE() << line;
}

// The minion and its clones are figures of mesh parts moved by their animators' integer state:
// a clone rolls as a ball (its feet tucked away) and walks on them, its animator following the
// state it is in; the minion's animator shows each hit.
TEST_F(MinionTemplatesTest, TheFiguresFollowTheirStates) {
  SetUpgrade("CloneNo", 0.0f);
  ASSERT_EQ(Load(R"([{"name": "Pool", "components": [{"type": "Pooler", "m_Pools": [
      {"m_ObjectToPool": {"template": "CloneMinion"}, "m_PoolSize": 2}]}]},
    {"template": "Minion", "name": "Minion"}, {"template": "GunPlatform", "name": "GunPlatform",
     "transform": {"position": [0, 0, 60]}}])"),
            "");
  auto* minion = Find<RunnerGenerator::Minion>("Minion");
  Frames(2);
  minion->Damage(MakeBullet(1), {0, 1, -3});
  Frames(2);
  EXPECT_EQ(minion->m_Animator->GetInteger("State"), static_cast<int>(State::Clone));
  std::vector<RunnerGenerator::CloneMinion*> clones;
  TestScene().Find("Pool")->FindAllInChildren<RunnerGenerator::CloneMinion>(clones);
  ASSERT_EQ(clones.size(), 2u);
  RunnerGenerator::CloneMinion* clone = clones[0];
  Engine::SceneObject* foot = &clone->GetTransform().Find("Model/Foot L")->GetSceneObject();
  const auto seen = [&](State state) {
    Frames(1);
    EXPECT_EQ(clone->m_AnimState, state);
    EXPECT_EQ(clone->m_Animator->GetInteger("State"), static_cast<int>(state));
    return foot->ActiveSelf();
  };
  EXPECT_FALSE(seen(State::Roll));
  for (int i = 0; i < 120 && clone->m_AnimState != State::Walk; ++i) Frames(1);
  EXPECT_TRUE(seen(State::Walk));
  Frames(30);
  EXPECT_EQ(minion->m_Animator->GetInteger("State"), static_cast<int>(State::Idle));
}

}  // namespace
