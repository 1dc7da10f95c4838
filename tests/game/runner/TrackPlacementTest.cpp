/*
 * Checks that TrackPlacement puts an object at a given distance, sideways offset and height along
 * a spline, both when Place is called directly and when the object is built from JSON. Expected
 * poses are worked out from the track's own samples, so no coordinates of the curve are written
 * down. For the JSON route a probe component records where its object stood during its creation
 * step, which shows that placement came first. The last test covers loading alone, where a
 * distance out of range is corrected with a warning.
 */
#include "game/runner/TrackPlacement.h"

#include <gtest/gtest.h>

#include "engine/assets/Json.h"
#include "engine/assets/ObjectTreeBuilder.h"
#include "engine/assets/RegisterComponent.h"
#include "engine/assets/Schema.h"
#include "engine/core/Scene.h"
#include "engine/spline/Spline.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Engine::Vector3;
using RunnerGenerator::TrackPlacement;

namespace {

// Where its object stood when its own creation step ran.
class PlacementProbe : public Engine::Component {
 public:
  // Starts far from every position used here, so a probe whose OnCreate never ran fails its check.
  Vector3 m_SeenAt{-1000.0f};
  // Takes the world position, so a probe on a child also shows whether the parent had been placed
  // by then.
  void OnCreate() override { m_SeenAt = GetTransform().Position(); }
  static void Describe(Engine::Schema<PlacementProbe>&) {}
};

class TrackPlacementTest : public Testing::GameFixture {
 protected:
  // The name must be registered before Load runs, because the JSON entries refer to the type by
  // it.
  TrackPlacementTest() { Engine::RegisterComponent<PlacementProbe>("PlacementProbe"); }

  // A curved track on a moved and turned object: placements are in world space.
  Engine::Spline* CurvedTrack() {
    Engine::SceneObject* object = Engine::SceneObject::Create("Track", &TestScene());
    object->GetTransform().SetPositionAndRotation({5, 1, 0}, Engine::Math::Euler({0, 30, 0}));
    auto* track = object->AddComponent<Engine::Spline>();
    track->m_Points = {{0, 0, 0}, {10, 0, 40}, {-10, 0, 80}, {0, 0, 120}};
    // Needed after writing the points directly, so that lengths and samples follow the new curve.
    track->MarkDirty();
    return track;
  }

  // Builds scene objects from JSON entries as a scene file would, hooks included.
  void Load(const char* objects) {
    auto doc = Engine::JsonDocument::Parse(objects);
    ASSERT_TRUE(doc);
    Engine::LoadIssues issues;
    Engine::ObjectTreeBuilder builder(TestScene(), issues, "test.json");
    // All entries are built before Finish, and the hooks run last. The whole tree therefore exists
    // when the first creation step runs, and a placement can use a track from another entry.
    for (size_t i = 0; i < doc->Root().Size(); ++i) builder.Build(doc->Root()[i], nullptr);
    ASSERT_TRUE(builder.Finish()) << issues.Summary();
    builder.RunHooks();
  }
};

// Compares by the length of the difference, for positions and for unit directions alike. For a
// direction, 0.001 is about 0.06 degrees.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(glm::length(actual - expected), 0.0f, 1e-3f)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

TEST_F(TrackPlacementTest, StandsAtItsDistanceOffsetAndHeightTurnedToTheTrack) {
  Engine::Spline* track = CurvedTrack();
  const float length = track->Length();
  struct Case {
    float distance;
    bool fromEnd;
    float offset, height, yaw;
    bool align;
    float along;  // where it ends up, from the start
  };
  // The offset is positive to the right of the track, so -3 stands on its left. A distance of 10
  // from the end is expected at length - 10, and length + 50 at length.
  const Case cases[] = {
      {20, false, 0, 0, 0, true, 20},
      {50, false, 2.5f, 0.5f, 0, true, 50},
      {10, true, -3, 0, 90, true, length - 10},
      {30, false, 1, 0, 0, false, 30},              // keeps its own rotation
      {length + 50, false, 0, 0, 0, true, length},  // clamped to the end, and logged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.distance << (c.fromEnd ? " from the end" : ""));
    Engine::SceneObject* object = Engine::SceneObject::Create("Placed", &TestScene());
    // A heading of 200 degrees is far from the track's, so an aligned object has to turn visibly
    // and an unaligned one is clearly left alone.
    const Engine::Quaternion authored = Engine::Math::Euler({0, 200, 0});
    object->GetTransform().SetRotation(authored);
    auto* placement = object->AddComponent<TrackPlacement>();
    placement->m_Spline = track;
    placement->m_Distance = c.distance;
    placement->m_FromEnd = c.fromEnd;
    placement->m_Offset = c.offset;
    placement->m_Height = c.height;
    placement->m_Yaw = c.yaw;
    placement->m_AlignToTrack = c.align;
    ASSERT_TRUE(placement->Place());

    const Engine::SplineSample sample = track->EvaluateAtDistance(c.along);
    const Engine::Transform& t = object->GetTransform();
    ExpectNear(t.Position(), sample.position + sample.Right() * c.offset + sample.up * c.height, "position");
    // With alignment the yaw turns the track's forward about the track's own up, so 90 faces
    // across the track. Without it, forward is just the authored rotation applied to +Z.
    const Vector3 forward =
        c.align ? glm::angleAxis(glm::radians(c.yaw), sample.up) * sample.forward : authored * Vector3(0, 0, 1);
    ExpectNear(t.Forward(), forward, "forward");
    if (c.align) ExpectNear(t.Up(), sample.up, "up");
  }
  // Only the last case runs past the end, and each object is placed once, so exactly one message
  // is due.
  EXPECT_EQ(m_Log.Count("lies beyond the track"), 1u);
}

TEST_F(TrackPlacementTest, PlacesInItsCreationStepBeforeWhatComesAfterIt) {
  // The gate is authored at (100, 100, 100), far off the track, so a probe created before the
  // placement would record a position that cannot pass. Its probe is listed after the
  // TrackPlacement, and a second one sits on a child.
  Load(R"([
    {"name": "Track", "components": [{"type": "Spline", "m_Points": [[0, 0, 0], [8, 0, 40], [0, 0, 80]]}],
     "children": [{"name": "Sign", "transform": {"position": [1, 2, 3]},
                   "components": [{"type": "TrackPlacement", "m_Distance": 10, "m_Offset": 7, "m_OffTrack": true}]}]},
    {"name": "Gate", "transform": {"position": [100, 100, 100]},
     "components": [{"type": "TrackPlacement", "m_Spline": {"ref": "Track", "component": "Spline"},
                     "m_Distance": 30, "m_Offset": 2},
                    {"type": "PlacementProbe"}],
     "children": [{"name": "Panel", "transform": {"position": [0, 1, 0]}, "components": [{"type": "PlacementProbe"}]}]},
    {"template": "Obstacle", "name": "Obstacle",
     "overrides": {"TrackPlacement": {"m_Spline": {"ref": "Track", "component": "Spline"}, "m_Distance": 50}}},
    {"name": "Loose", "transform": {"position": [1, 2, 3]}, "components": [{"type": "TrackPlacement"}]}
  ])");
  const Engine::Spline* track = TestScene().Find("Track")->Get<Engine::Spline>();
  // Rebuilds the expected point from the track itself; height is left out, as no entry here sets
  // one.
  auto at = [&](float distance, float offset) {
    const Engine::SplineSample s = track->EvaluateAtDistance(distance);
    return s.position + s.Right() * offset;
  };
  Engine::SceneObject* gate = TestScene().Find("Gate");
  ExpectNear(gate->GetTransform().Position(), at(30, 2), "gate");
  // The component after it and the child under it were created with the object in place.
  ExpectNear(gate->Get<PlacementProbe>()->m_SeenAt, at(30, 2), "seen by the gate's next component");
  // The panel stands 1 above the gate in local space. The gate is turned to the track, so that
  // unit runs along the track's up at 30.
  ExpectNear(gate->GetTransform().Find("Panel")->GetSceneObject().Get<PlacementProbe>()->m_SeenAt,
             at(30, 2) + track->EvaluateAtDistance(30).up, "seen by the gate's child");
  // A template instance placed through an override; an object under a track finds its spline.
  ExpectNear(TestScene().Find("Obstacle")->GetTransform().Position(), at(50, 0), "obstacle");
  // The sign names no spline and takes the one on its parent. Its authored position (1, 2, 3) is
  // replaced, not added to.
  ExpectNear(TestScene().Find("Track/Sign")->GetTransform().Position(), at(10, 7), "sign");
  // Without a track there is nothing to stand on: the authored pose stays.
  Engine::SceneObject* loose = TestScene().Find("Loose");
  // Place reports the missing track by returning false, and must leave the object untouched.
  EXPECT_FALSE(loose->Get<TrackPlacement>()->Place());
  ExpectNear(loose->GetTransform().Position(), {1, 2, 3}, "loose");
}

// The limit is applied while the fields are loaded, so this test needs neither a track nor the
// hooks.
TEST_F(TrackPlacementTest, ANegativeDistanceIsTheTrackStartWithAWarning) {
  auto doc =
      Engine::JsonDocument::Parse(R"({"name": "Gate", "components": [{"type": "TrackPlacement", "m_Distance": -4}]})");
  Engine::LoadIssues issues;
  Engine::ObjectTreeBuilder builder(TestScene(), issues, "scenes/Bad.json");
  Engine::SceneObject* gate = builder.Build(doc->Root(), nullptr);
  // A corrected value counts as a warning, not an error, so Finish still succeeds.
  EXPECT_TRUE(builder.Finish()) << issues.Summary();
  ASSERT_EQ(issues.Warnings().size(), 1u);
  // The whole text is compared, so the file, object, field, rejected value and replacement must
  // all be named in this wording.
  EXPECT_EQ(issues.Warnings()[0],
            "scenes/Bad.json: object \"Gate\": field \"TrackPlacement.m_Distance\": -4 is below the least allowed "
            "value 0; 0 is used instead");
  EXPECT_EQ(gate->Get<TrackPlacement>()->m_Distance, 0.0);
}

}  // namespace
