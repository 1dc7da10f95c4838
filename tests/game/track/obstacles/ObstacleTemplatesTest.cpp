#include <gtest/gtest.h>

#include "engine/render/TextLabel.h"
#include "game/track/Interactable.h"
#include "game/track/ModuleDamageable.h"
#include "tests/game/support/TrackFixture.h"

using namespace Orvane;
using RunnerGenerator::Interactable;

namespace {

class ObstacleTemplatesTest : public Testing::TrackFixture {};

// Every obstacle template the levels use loads, shows its health on its number, redraws it on a
// hit, and breaks after its hits.
TEST_F(ObstacleTemplatesTest, EachKindShowsItsHealthAndBreaksAfterItsHits) {
  struct Case {
    const char* kind;
    const char* object;  // the interactable inside the instance
    const char* label;
    int hits;
  };
  const Case cases[] = {{"Obstacle", "", "Visual/Body/Number", 5},
                        {"Enemy", "", "HealthBar/Number", 5},
                        {"Hexagons", "Hex M", "Hex M/Visual/Number", 3},
                        {"Speeder", "Bike", "Bike/Visual/Number", 4},
                        {"LockedGate", "Lock", "Lock/Padlock/Number", 3}};
  SetUpgrades(1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string root = std::string(c.kind) + " 1";
    ASSERT_EQ(Load(R"([{"template": ")" + std::string(c.kind) + R"(", "name": ")" + root + R"("}])"), "");
    const std::string path = *c.object ? root + "/" + c.object : root;
    Interactable* target = Find<Interactable>(path.c_str());
    ASSERT_NE(target, nullptr);
    auto* label = Find<Engine::TextLabel>((root + "/" + c.label).c_str());
    ASSERT_NE(label, nullptr);
    Frames(60);
    EXPECT_EQ(label->Text(), std::to_string(c.hits));
    Bullet* bullet = MakeBullet(1);
    target->Damage(bullet, {0, 1, 0});
    Frames(30);
    EXPECT_EQ(label->Text(), std::to_string(c.hits - 1));
    for (int i = 1; i < c.hits - 1; ++i) target->Damage(bullet, {0, 1, 0});
    EXPECT_EQ(target->m_State, Interactable::State::None);
    target->Damage(bullet, {0, 1, 0});
    EXPECT_EQ(target->m_State, Interactable::State::Broken);
    Frames(90);
    EXPECT_EQ(m_Log.Count("break " + std::string(*c.object ? c.object : root.c_str())), 1u);
  }
  // Nothing else to say but the buzz a break asks for: no missing mesh, asset, reference or listener.
  for (const std::string& line : m_Log.Lines())
    EXPECT_TRUE(line.rfind("break ", 0) == 0 || line.rfind("haptic ", 0) == 0) << line;
}

}  // namespace
