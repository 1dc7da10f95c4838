/*
 * Checks how level descriptions turn into scenes, at three depths. Small layouts written as text
 * go through the reader, the group library and the expander, and the error text is compared. Named
 * levels are expanded by the game's own scene source into JSON, whose gates and scenery are then
 * inspected without playing them. The last test builds an asset folder with a broken level in it
 * and runs the game to see that level passed over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/assets/Json.h"
#include "engine/core/Scene.h"
#include "game/data/RemoteVariables.h"
#include "game/flow/GameManager.h"
#include "game/levels/LevelExpander.h"
#include "game/levels/LevelGenerator.h"
#include "game/levels/LevelSceneSource.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;

namespace {

class LevelLayoutTest : public Testing::GameFixture {
 protected:
  // The error expanding `layout` (a level file's text) gives, or the empty string.
  std::string ExpandError(const std::string& layout) {
    auto doc = Engine::JsonDocument::Parse(layout);
    if (!doc) return "not JSON";
    Levels::LevelLayout read;
    std::string error;
    // The text comes from the argument; the path is passed along as the name the error messages
    // are expected to quote. The first stage that fails returns its error and the later ones do
    // not run.
    if (!Levels::LayoutReader::ReadLevel(doc->Root(), "levels/Test.json", read, error)) return error;
    Engine::JsonOut scene;
    Levels::GroupLibrary library;
    // The prefix keeps a library that fails to load from being mistaken for a fault in the layout
    // under test.
    if (!library.Load(Levels::LevelSceneSource::GROUP_LIBRARY, error)) return "no library: " + error;
    return Levels::LevelExpander::Expand(read, library, scene, error) ? std::string() : error;
  }
};

// A level of one group of `objects` on a 100 m straight course.
std::string Course(const std::string& objects) {
  // The text goes between the brackets of the array as it stands, so it may hold several objects
  // separated by commas.
  return R"({"track": [[0, 0, 0], [0, 0, 50], [0, 0, 100]], "groups": [{"at": 20, "objects": [)" + objects + "]}]}";
}

TEST_F(LevelLayoutTest, FaultsNameTheFileTheEntryAndWhatIsWrong) {
  struct Case {
    const char* what;
    std::string layout;
    std::vector<const char*> said;
  };
  // Entries are counted from 0, so the second object is objects[1]. In the case past the course,
  // the group starts at 20 and the coin lies 90 further on: 110 on a course of 100. The
  // enumeration case also wants a valid name, FireRate, in the message, so the author of a level
  // can see what is accepted.
  const Case cases[] = {
      {"unknown template",
       Course(R"({"template": "GateDefualt"})"),
       {"levels/Test.json", "groups[0].objects[0]", "unknown template"}},
      {"unknown value name",
       Course(R"({"template": "GateDefault", "values": {"m_Valeu": 3}})"),
       {"levels/Test.json", "groups[0].objects[0]", "unknown value name \"m_Valeu\""}},
      {"unknown enumeration name",
       Course(R"({"template": "GateDefault", "values": {"m_GateType": "Speed"}})"),
       {"groups[0].objects[0]", "\"Speed\" is no value of GateDefault.m_GateType", "FireRate"}},
      {"past the course",
       Course(R"({"template": "Coin"}, {"template": "Coin", "along": 90})"),
       {"groups[0].objects[1]", "past the course"}},
      {"off the track", Course(R"({"template": "Coin", "offset": -6.5})"), {"groups[0].objects[0]", "off the track"}},
      {"unknown group",
       R"({"track": [[0, 0, 0], [0, 0, 100]], "groups": [{"at": 10, "use": "NoSuchGroup"}]})",
       {"groups[0]", "no group named \"NoSuchGroup\""}},
      {"unknown environment",
       R"({"environment": "Moon", "track": [[0, 0, 0], [0, 0, 100]], "groups": [{"at": 10, "use": "Crate3"}]})",
       {"environment", "Moon"}},
      {"unknown key", Course(R"({"template": "Coin", "ofset": 1})"), {"groups[0].objects[0]", "unknown key \"ofset\""}},
  };
  for (const Case& c : cases) {
    const std::string error = ExpandError(c.layout);
    // Only these parts must appear, so the wording around them is free to change.
    for (const char* part : c.said) EXPECT_NE(error.find(part), std::string::npos) << c.what << ": " << error;
  }
  // The same objects, named right, expand.
  EXPECT_EQ(ExpandError(Course(R"({"template": "GateDefault", "offset": -2.5, "values": {"m_GateType": "Range"}},
                                  {"template": "Obstacle", "along": 10, "values": {"m_MaxHitCount": 4}})")),
            "");
}

// Each of the first sixty levels of the campaign (the authored ones, then the generated ones)
// meets its own gates: no two have the same kinds of gate at the same places.
TEST_F(LevelLayoutTest, TheFirstSixtyLevelsDifferInTheirGates) {
  StartGame();
  // The game manager is not there as soon as StartGame returns, so frames are run until it can be
  // used.
  ASSERT_TRUE(RunUntil([] { return Managers::GameManager::Instance() != nullptr; }));
  auto* gm = Managers::GameManager::Instance();
  gm->RegisterLevels();
  ASSERT_GE(gm->m_Levels.size(), 30u);
  std::set<std::vector<std::tuple<std::string, int, int, int>>> seen;
  for (int index = 0; index < 60; ++index) {
    const std::string level = gm->GetLevel(index);
    SCOPED_TRACE(level);
    Engine::JsonOut scene;
    std::string error;
    std::vector<Levels::PlacedGate> gates;
    ASSERT_TRUE(m_Source->ExpandLevel(level, scene, error, &gates)) << error;
    // Without this, the first level with no gates would pass, since an empty sequence is also new
    // to the set.
    ASSERT_FALSE(gates.empty());
    // A gate is reduced to its template, its kind, its distance cut to whole metres and its side.
    // Gates at 20.2 and 20.9 therefore count as the same place, and an offset of 0 counts with the
    // positive side.
    std::vector<std::tuple<std::string, int, int, int>> sequence;
    for (const auto& gate : gates)
      sequence.emplace_back(gate.m_Template, gate.m_GateType, static_cast<int>(gate.m_Distance),
                            gate.m_Offset < 0 ? -1 : 1);
    // The set refuses a sequence equal to one it already holds. The gates are compared in order,
    // so the same gates in another order count as different.
    EXPECT_TRUE(seen.insert(sequence).second) << "the same gates as an earlier level";
  }
  // Index 30 is the thirty-first level, so the loop above covered thirty authored levels and
  // thirty generated ones.
  EXPECT_EQ(gm->GetLevel(30), Levels::LevelGenerator::GeneratedName(1));
}

// Each environment's scenery stands beside the track, off its width, on both sides, taken
// from the environment's objects; a level gets the same scenery every time it is made.
TEST_F(LevelLayoutTest, SceneryOfTheEnvironmentStandsBesideTheTrack) {
  struct Case {
    const char* level;
    std::set<std::string> kinds;
  };
  // One level for each environment, with the full set of scenery kinds it must show.
  const Case cases[] = {{"Level1", {"SceneryTree", "SceneryBush"}},
                        {"Level7", {"SceneryLantern", "SceneryBoulder"}},
                        {"Level13", {"SceneryPine", "SceneryIce"}},
                        {"Level19", {"SceneryCactus", "SceneryMesa"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Engine::JsonOut scene, again;
    std::string error;
    ASSERT_TRUE(m_Source->ExpandLevel(c.level, scene, error)) << error;
    ASSERT_TRUE(m_Source->ExpandLevel(c.level, again, error)) << error;
    // The whole scene is compared as text, so a difference between the two expansions anywhere in
    // the level fails here, not only one in the scenery.
    EXPECT_EQ(scene.Dump(), again.Dump());
    Engine::JsonNode objects = scene.View().Get("objects");
    // Stays empty when no top-level object is named Scenery, which the check after the loop
    // catches before the children are read.
    Engine::JsonNode scenery;
    for (size_t i = 0; i < objects.Size(); ++i)
      if (std::string name; objects[i].Get("name").GetString(name) && name == "Scenery") scenery = objects[i];
    ASSERT_TRUE(scenery.Exists());
    Engine::JsonNode items = scenery.Get("children");
    EXPECT_GE(items.Size(), 10u);
    std::set<std::string> kinds;
    int left = 0, right = 0;
    for (size_t i = 0; i < items.Size(); ++i) {
      std::string kind;
      items[i].Get("template").GetString(kind);
      kinds.insert(kind);
      Engine::JsonNode placement = items[i].Get("overrides").Get("TrackPlacement");
      // Starts at 0 so that an item whose offset is missing fails the check for at least 12
      // instead of passing unnoticed.
      double offset = 0.0;
      placement.Get("m_Offset").GetDouble(offset);
      EXPECT_GE(std::fabs(offset), 12.0) << kind;
      // Needs both the read to succeed and the value to be true; an item that leaves the setting
      // out fails.
      bool offTrack = false;
      EXPECT_TRUE(placement.Get("m_OffTrack").GetBool(offTrack) && offTrack) << kind;
      (offset < 0 ? left : right)++;
    }
    // Equality of the sets catches a kind that never appears as well as one that belongs to
    // another environment.
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_GT(left, 3);
    EXPECT_GT(right, 3);
  }
}

// A level file with a fault does not stop the game: the next level of the order is played and
// the log says which level was passed over and why.
TEST_F(LevelLayoutTest, AFaultyLevelIsPassedOverForTheNext) {
  // The game's assets with one more level, whose gate names a template that does not exist.
  const std::filesystem::path assets = m_DataDir / "assets";
  // A real folder, not a link: the broken level is written into it, and through a link it would
  // land in the shared test assets.
  std::filesystem::create_directories(assets / "levels");
  for (const auto& entry : std::filesystem::directory_iterator(ORVANE_TEST_ASSETS_DIR))
    if (entry.path().filename() != "levels")
      std::filesystem::create_directory_symlink(entry.path(), assets / entry.path().filename());
  // The existing levels are linked one by one, so Level2 can still be found beside the added file.
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(ORVANE_TEST_ASSETS_DIR) / "levels"))
    std::filesystem::create_symlink(entry.path(), assets / "levels" / entry.path().filename());
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the game is restarted.
  std::ofstream(assets / "levels" / "Broken.json") << Course(R"({"template": "NoSuchGate"})");
  // The broken level comes first in the order, so reaching Level2 means it was passed over. The
  // order and the asset folder are both set before Restart, so that the new run starts with them.
  m_RemoteConfig = R"({"LevelOrder": {"m_LevelList": ["Broken", "Level2"]}})";
  m_Assets = assets;
  Restart();
  StartGame();
  ASSERT_TRUE(RunUntil([&] { return m_Runtime->Scenes().GetSceneByName("Level2") != nullptr; }, 600));
  EXPECT_TRUE(m_Log.Contains("levels/Broken.json: groups[0].objects[0] (NoSuchGate): unknown template"));
  EXPECT_TRUE(m_Log.Contains("playing the next level, \"Level2\", instead"));
}

}  // namespace
