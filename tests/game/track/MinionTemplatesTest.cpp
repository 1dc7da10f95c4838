/*
 * Loads the minion templates and a whole platform section into one scene, lets them run for a few
 * frames and fails on whatever was logged. Load errors are caught first, through the text Load
 * returns; the log then shows what goes wrong in the running objects.
 */
#include <gtest/gtest.h>

#include "tests/game/track/TrackFixture.h"

using namespace Orvane;

namespace {

class MinionTemplatesTest : public Testing::TrackFixture {};

// Every template of the minion and platform section loads without a word in the log.
TEST_F(MinionTemplatesTest, EachKindLoadsQuietly) {
  SetUpgrades(1, 1);
  for (const char* kind : {"Minion", "CloneMinion"})
    EXPECT_EQ(Load(Fill(R"([{"template": "$T", "name": "$T 1"}])", {{"T", kind}})), "") << kind;
  // The slots stand 3 apart, from z = 3 for S1 to z = 21 for S7, in step with
  // m_DistanceBetweenPlatforms.
  ASSERT_EQ(Load(R"([{"name": "Section", "components": [{"type": "SimulationArea",
      "m_GunPlatform": {"ref": "Section/GunPlatform", "component": "GunPlatform"},
      "m_PlatformContainer": {"ref": "Section/Platforms"}, "m_DistanceBetweenPlatforms": 3}],
    "children": [{"template": "SimulationEntrance", "name": "Entrance"},
                 {"template": "GunPlatform", "name": "GunPlatform"},
                 {"name": "Platforms", "children": [
                   {"template": "PlatformStart", "name": "Start"},
                   {"template": "SlotDoubleShot", "name": "S1", "transform": {"position": [0, 0, 3]}}, {"template": "SlotTripleShot", "name": "S2", "transform": {"position": [0, 0, 6]}},
                   {"template": "SlotPierce", "name": "S3", "transform": {"position": [0, 0, 9]}}, {"template": "SlotRicochet", "name": "S4", "transform": {"position": [0, 0, 12]}},
                   {"template": "SlotDamage", "name": "S5", "transform": {"position": [0, 0, 15]}}, {"template": "SlotFireRate", "name": "S6", "transform": {"position": [0, 0, 18]}},
                   {"template": "SlotRange", "name": "S7", "transform": {"position": [0, 0, 21]}}]}]}])"),
            "");
  Frames(10);
  // Each logged line becomes a failure of its own, so one run shows them all.
  for (const std::string& line : m_Log.Lines()) ADD_FAILURE() << line;
}

}  // namespace
