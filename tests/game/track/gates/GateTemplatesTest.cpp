#include <gtest/gtest.h>

#include "engine/core/NumberFormat.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/track/gates/CloneGate.h"
#include "game/track/gates/GateDefault.h"
#include "game/track/gates/GateMultiplier.h"
#include "game/track/gates/MoneyThrower.h"
#include "game/track/gates/PlinkoGate.h"
#include "game/track/pickups/CollectableBuff.h"
#include "tests/game/support/GateFixture.h"

using namespace Orvane;
using RunnerGenerator::GateDefault;

namespace {

class GateTemplatesTest : public Testing::GateFixture {};

// Every gate template the levels use loads without a word in the log, shows its number (the
// icon of its type above it and its title on the top bar) and raises it on a hit.
TEST_F(GateTemplatesTest, EachGateKindLoadsShowsItsNumberAndTakesHits) {
  struct Case {
    const char* kind;
    const char* component;
    int type;
    const char* title;
    bool raisesOnHit;
  };
  const Case cases[] = {{"GateDefault", "GateDefault", 2, "RANGE", true},
                        {"LockedGate", "GateDefault", 0, "DAMAGE", true},
                        {"CloneGate", "CloneGate", 1, "FIRE RATE", true},
                        {"PlinkoGate", "PlinkoGate", 1, "FIRE RATE", false}};
  SetUpgrades(1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string root = std::string(c.kind) + " 1";
    ASSERT_EQ(Load(Fill(R"([{"template": "$K", "name": "$R", "overrides": {"$C": {"m_GateType": $T, "m_Value": -4}}}])",
                        {{"K", c.kind}, {"C", c.component}, {"R", root}, {"T", std::to_string(c.type)}})),
              "");
    Frames(2);
    auto* gate = Find<GateDefault>(root.c_str());
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(Find<Engine::TextLabel>((root + "/Visual/Value").c_str())->Text(), "-4");
    EXPECT_EQ(Find<Engine::TextLabel>((root + "/Visual/Top/Title").c_str())->Text(), c.title);
    const char* icons[] = {"Icon Damage", "Icon FireRate", "Icon Range"};
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(TestScene().Find(root + "/Visual/Icons/" + icons[i])->ActiveSelf(), i == c.type) << icons[i];
    gate->Damage(MakeBullet(1), {0, 1, 0});
    Frames(1);
    EXPECT_EQ(Find<Engine::TextLabel>((root + "/Visual/Value").c_str())->Text(), c.raisesOnHit ? "-3" : "-4");
  }
  for (const std::string& line : m_Log.Lines()) ADD_FAILURE() << line;
}

// The thrower and its tokens load as they are; each token's labels show ten times its value.
TEST_F(GateTemplatesTest, TheMoneyThrowerAndItsTokensLoad) {
  ASSERT_EQ(Load(R"([{"template": "MoneyThrower", "name": "Thrower"}])"), "");
  for (const char* token : {"BuffMoney", "BuffFireRate", "BuffDamage", "BuffRange"})
    ASSERT_EQ(Load(Fill(R"([{"template": "$T", "name": "$T 1"}])", {{"T", token}})), "") << token;
  Frames(2);
  EXPECT_EQ(Find<Engine::TextLabel>("BuffMoney 1/Amount")->Text(), "+100");
  EXPECT_EQ(Find<Engine::TextLabel>("BuffDamage 1/Amount")->Text(), "+2.5");
  for (const std::string& line : m_Log.Lines()) ADD_FAILURE() << line;
}

// The plinko gates of the shipped levels stand on their multiplier zones: the balls their hits
// drop fall through the pegs into the compartments, each zone swallows the balls that reach it
// and raises the gate's number by its own value (shown on it, tinted in the gate's colour)
// before the ball goes back to the gate's pool, and nothing of the board itself is swallowed.
TEST_F(GateTemplatesTest, TheLevelsPlinkoGatesRiseByTheZonesTheirBallsFallInto) {
  // A plinko gate of each of its two groups (fire rate, range) and of a late level's mix.
  for (const char* level : {"Level7", "Level17", "Level25"}) {
    SCOPED_TRACE(level);
    Engine::Scene* scene = m_Runtime->Scenes().LoadSceneNow(level, Engine::LoadSceneMode::Additive);
    ASSERT_NE(scene, nullptr);
    Frames(2);
    auto* gate = scene->FindFirst<RunnerGenerator::PlinkoGate>();
    ASSERT_NE(gate, nullptr);
    Engine::SceneObject* object = &gate->GetSceneObject();
    std::vector<RunnerGenerator::GateMultiplier*> zones;
    object->FindAllInChildren(zones);
    ASSERT_EQ(zones.size(), 6u);
    float lowest = 1e9f;
    for (RunnerGenerator::GateMultiplier* zone : zones) {
      EXPECT_EQ(zone->m_Gate.Get(), gate);
      EXPECT_EQ(zone->GetSceneObject().GetTransform().Find("Label")->GetSceneObject().Get<Engine::TextLabel>()->Text(),
                "+" + Engine::NumberFormat::Format(zone->m_IncreaseValue, "{0}"));
      lowest = std::min(lowest, zone->m_IncreaseValue);
    }
    Engine::SceneObject* board = gate->m_Container.Get();
    const size_t parts = board->Children().size();
    const float before = gate->m_Value;
    Bullet* bullet = MakeBullet(1);
    for (int i = 0; i < 8; ++i) {
      gate->Damage(bullet, {0, 1, 0});
      Frames(6);
    }
    const size_t dropped = board->Children().size() - parts;
    ASSERT_GT(dropped, 0u);
    Frames(180);  // three seconds: every ball has come down
    const size_t swallowed = parts + dropped - board->Children().size();
    EXPECT_GT(swallowed, dropped / 2) << "most balls end in a zone";
    EXPECT_GE(gate->m_Value, before + lowest * static_cast<float>(swallowed));
    // The swallowed balls went back to the gate's pool: play built none.
    EXPECT_EQ(gate->BallCount(), static_cast<size_t>(RunnerGenerator::PlinkoGate::PREPARED_BALLS));
    for (size_t i = 0; i < parts; ++i) EXPECT_EQ(board->Children()[i]->Get<Engine::Rigidbody>(), nullptr);
    m_Runtime->Scenes().UnloadSceneNow(*scene);
    Frames(1);
  }
  EXPECT_FALSE(m_Log.Contains("Zone ")) << "no word about the zones";
}

}  // namespace
