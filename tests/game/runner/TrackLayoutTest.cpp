/*
 * Checks three separate parts of laying out a track: the list of groups drawn by difficulty, the
 * bending of a group's objects onto a curved spline, and a simulation area's distance and health.
 * Each test fills in public fields directly and then sets off the calculation, with a call in the
 * first two and by running a frame in the third.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteVariables.h"
#include "game/runner/NearestPointDetector.h"
#include "game/runner/RunnerDifficultyData.h"
#include "game/runner/RunnerObjectGroup.h"
#include "game/runner/SimulationArea.h"
#include "tests/game/runner/RunnerRig.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using RunnerGenerator::RunnerDifficultyData;

namespace {

class TrackLayoutTest : public Testing::GameFixture {};

// Each rate says how often its whole list goes in: 2 * 3 easy + 1 * 2 medium + 0 * 5 hard = 8
// names. The hard list repeats every name, so a hard rate that was not respected would show in the
// counts.
TEST_F(TrackLayoutTest, GroupListsByDifficulty) {
  RunnerDifficultyData data;
  data.m_EasyGroups = {"a", "b", "c"};
  data.m_MediumGroups = {"d", "e"};
  data.m_HardGroups = {"a", "b", "c", "d", "e"};
  data.m_EasyGroupRate = 2;
  data.m_MediumGroupRate = 1;
  data.m_HardGroupRate = 0;
  // Fixes the random sequence, so each run gives the same list; the checks count names and do not
  // depend on their order.
  Engine::Random::Seed(11);
  const auto list = data.GetGroupList();
  ASSERT_EQ(list.size(), 8u);
  auto count = [&](const char* name) { return std::count(list.begin(), list.end(), name); };
  EXPECT_EQ(count("a"), 2);
  EXPECT_EQ(count("d"), 1);
  EXPECT_EQ(count("e"), 1);

  data.m_PlacementOrder = RunnerDifficultyData::PlacementOrder::Ordered;
  data.m_OrderedGroup = {"e", "d", "c"};
  // Taken by reference on purpose, so the push_back below shows through it. The rates play no part
  // in this mode: the size is 4, not 8.
  auto& ordered = data.GetGroupList();
  EXPECT_EQ(ordered[0], "e");
  data.m_OrderedGroup.push_back("a");
  EXPECT_EQ(ordered.size(), 4u);  // the authored list itself
}

TEST_F(TrackLayoutTest, GroupsBendOntoTheTrackKeepingTheirOffsets) {
  Testing::RunnerRig rig(TestScene());
  rig.track->m_Points = {{0, 0, 0}, {20, 0, 20}, {40, 0, 0}};
  // The points were written straight into the field, so the spline must be told that they changed.
  rig.track->MarkDirty();
  Engine::SceneObject* groupObject = Engine::SceneObject::Create("Group", &TestScene());
  groupObject->GetTransform().SetPosition({20, 0, 18});
  auto* group = groupObject->AddComponent<RunnerGenerator::RunnerObjectGroup>();
  Engine::SceneObject* item = groupObject->CreateChild("Item");
  item->GetTransform().SetLocalPosition({1.5f, 0.5f, 0});
  auto* detector = item->AddComponent<RunnerGenerator::NearestPointDetector>();
  group->SyncObjectsToVolume(*rig.track, 0.25f);
  // The detector keeps the authored local offset, without the extra height of 0.25 passed to the
  // sync.
  EXPECT_EQ(detector->m_OffsetPos, Engine::Vector3(1.5f, 0.5f, 0));
  Engine::SplineSample sample;
  rig.track->Project(item->GetTransform().Position(), &sample);
  // The item must stand at its own offset from the track point nearest to it: 1.5 to the right,
  // and 0.5 authored + 0.25 passed in = 0.75 up.
  const Engine::Vector3 expected = sample.position + sample.Right() * 1.5f + sample.up * 0.75f;
  EXPECT_NEAR(glm::length(item->GetTransform().Position() - expected), 0.0f, 0.05f);
}

TEST_F(TrackLayoutTest, SimulationAreaDistanceAndHealth) {
  struct Case {
    int platforms;
    bool customize;
    int loops;
    float totalDistance, totalHealth, perHealth;
  };
  // The distance counts gaps, not platforms: 4 platforms give 3 * 4 = 12. Health equals that
  // distance unless customized, when it is gaps times health per platform: 3 * 5 = 15. With 2
  // level loops the 5 becomes 25, so 3 platforms give 2 * 25 = 50. A single platform has no gap
  // and gives zero for both.
  const Case cases[] = {
      {1, true, 0, 0, 0, 5}, {4, false, 0, 12, 12, 5}, {4, true, 0, 12, 15, 5}, {3, true, 2, 8, 50, 25}};
  for (const Case& c : cases) {
    Data::Local::PlayerData::Instance()->m_Data.m_LevelLoopCount = c.loops;
    Engine::SceneObject* object = Engine::SceneObject::Create("Area", &TestScene());
    auto* area = object->AddComponent<RunnerGenerator::SimulationArea>();
    Engine::SceneObject* container = object->CreateChild("Platforms");
    for (int i = 0; i < c.platforms; ++i) container->CreateChild("P");
    area->m_PlatformContainer = container;
    area->m_PerHealth = 5.0f;
    area->m_DistanceBetweenPlatforms = 4.0f;
    area->m_CustomizeHealth = c.customize;
    // The fields are filled in after AddComponent, so the totals have to be worked out in the
    // area's first frame, not at its creation.
    Frames(1);
    EXPECT_FLOAT_EQ(area->m_TotalDistance, c.totalDistance) << c.platforms;
    EXPECT_FLOAT_EQ(area->m_TotalHealth, c.totalHealth) << c.platforms;
    EXPECT_FLOAT_EQ(area->m_PerHealth, c.perHealth) << c.loops;
  }
}

}  // namespace
