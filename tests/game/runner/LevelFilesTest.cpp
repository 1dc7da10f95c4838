/*
 * Checks the shipped data files: objects placed along a track must stand where their placement
 * values put them, and vectors in JSON must stay on one line. The first test loads each level and
 * works out the positions again from the spline; the second reads the asset folder as text and
 * loads no scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/Scene.h"
#include "engine/render/SplineRibbon.h"
#include "engine/spline/Spline.h"
#include "game/runner/TrackPlacement.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using RunnerGenerator::TrackPlacement;

namespace {

class LevelFilesTest : public Testing::GameFixture {
 protected:
  // The levels the game ships: "Level" followed by a number.
  std::vector<std::string> LevelNames() const {
    // The whole name has to match: "Level12" is taken, "Level" and "Level1Test" are not.
    static const std::regex LEVEL("Level[0-9]+");
    std::vector<std::string> names;
    for (const std::string& name : m_Source->LayoutNames())
      if (std::regex_match(name, LEVEL)) names.push_back(name);
    return names;
  }
};

TEST_F(LevelFilesTest, EveryPlacedObjectStandsOnItsTrack) {
  const std::vector<std::string> levels = LevelNames();
  // Without a minimum, an empty list would skip the loop and pass.
  ASSERT_GE(levels.size(), 3u);
  for (const std::string& level : levels) {
    SCOPED_TRACE(level);
    Engine::Scene* scene = m_Runtime->Scenes().LoadSceneNow(level);
    ASSERT_NE(scene, nullptr);
    std::vector<TrackPlacement*> placements;
    scene->FindAll(placements, true);
    EXPECT_GE(placements.size(), 5u);  // the level's objects, its finish line and its end wall
    for (TrackPlacement* placement : placements) {
      const Engine::SceneObject& object = placement->GetSceneObject();
      SCOPED_TRACE(object.Path());
      const Engine::Spline* track = placement->Track();
      ASSERT_NE(track, nullptr) << "a placed object with no track";
      EXPECT_LE(placement->m_Distance, track->Length()) << "beyond the end of its track";
      // From the end, the distance counts backwards: 10 on a track 100 long lies at 90.
      const float along = placement->m_FromEnd ? track->Length() - placement->m_Distance : placement->m_Distance;
      const Engine::SplineSample sample = track->EvaluateAtDistance(along);
      // Offset and height follow the track's own right and up directions at that point, so they
      // tilt with it on a slope or bank.
      const Engine::Vector3 expected =
          sample.position + sample.Right() * placement->m_Offset + sample.up * placement->m_Height;
      EXPECT_LT(glm::length(object.GetTransform().Position() - expected), 0.01f);
      // An object with a yaw is turned away from the track on purpose, so only a yaw of 0 is
      // checked. A dot product of 0.9999 allows about 0.8 degrees.
      if (placement->m_AlignToTrack && placement->m_Yaw == 0.0f)
        EXPECT_GT(glm::dot(object.GetTransform().Forward(), sample.forward), 0.9999f);
      const auto* ribbon = track->Get<Engine::SplineRibbon>();
      ASSERT_NE(ribbon, nullptr) << "a track without a ribbon has no width";
      // The offset is measured from the middle: a ribbon 8 wide allows -4 to 4.
      if (!placement->m_OffTrack) EXPECT_LE(std::fabs(placement->m_Offset), ribbon->m_Width / 2.0f);
    }
    m_Runtime->Scenes().UnloadSceneNow(*scene);
  }
}

TEST_F(LevelFilesTest, ShippedJsonWritesEachVectorOnOneLine) {
  // An opening bracket, a line break, then a number: a vector spread over lines.
  static const std::regex SPLIT(R"(\[\s*\n\s*-?[0-9])");
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ORVANE_TEST_ASSETS_DIR)) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(std::regex_search(text.str(), SPLIT)) << entry.path() << " (tools/format_json.py lays it out)";
  }
  // Guards against a wrong or nearly empty folder, where the loop would find nothing to fail on.
  EXPECT_GT(files, 10);
}

}  // namespace
