/*
 * Checks animation clips at three levels: single tracks sampled directly, clips played by an
 * Animator on scene objects, and faulty clips reported while loading. The tests write their assets
 * as JSON through MakeAsset; a controller's state refers to its clip by the name that clip was
 * made with. Playback tests then advance the scene with Frames, a number of frames and the length
 * of each, and compare poses worked out by hand from the keys.
 */
#include <gtest/gtest.h>

#include "tests/engine/animation/AnimationTestSupport.h"

using namespace Orvane::Engine;
using Orvane::Testing::AnimationFixture;
using Orvane::Testing::Glow;
using Orvane::Testing::Near;

namespace {

class AnimationClipTest : public AnimationFixture {};

// One track, the time to sample it at, and the values due; the length of expected says how many
// values are compared: one for a flag, three for a vector, four for a quaternion or a colour.
struct SampleCase {
  const char* what;
  const char* track;
  float seconds;
  std::vector<float> expected;
};

TEST_F(AnimationClipTest, TracksSampleByTheirInterpolation) {
  // A key is its time followed by its values; a curve key may add two slopes for each value. With
  // slopes of 8 per second from 0 to 8, the sample at 0.25 s is 8 * 0.25 = 2. A step track holds
  // the last key reached, so at 0.99 s it still gives the 2 of the key at 0.5.
  const SampleCase cases[] = {
      {"linear", R"({"m_Keys": [[0, 0, 0, 0], [1, 2, 4, 6]]})", 0.25f, {0.5f, 1.0f, 1.5f}},
      {"linear holds the ends", R"({"m_Keys": [[0.5, 1, 1, 1], [1, 2, 2, 2]]})", 0.1f, {1, 1, 1}},
      // Flat tangents ease: a quarter of the way takes 5/32 of the change, not a quarter.
      {"curve, flat tangents", R"({"m_Interpolation": 1, "m_Keys": [[0, 0, 0, 0], [1, 32, 0, 0]]})", 0.25f, {5, 0, 0}},
      {"curve, slope tangents are straight",
       R"({"m_Interpolation": 1, "m_Keys": [[0, 0, 0, 0, 8, 0, 0, 8, 0, 0], [1, 8, 0, 0, 8, 0, 0, 8, 0, 0]]})",
       0.25f,
       {2, 0, 0}},
      {"step", R"({"m_Interpolation": 2, "m_Keys": [[0, 1, 0, 0], [0.5, 2, 0, 0], [1, 3, 0, 0]]})", 0.99f, {2, 0, 0}},
      {"active is stepped", R"({"m_Property": 4, "m_Keys": [[0, 1], [0.5, 0]]})", 0.49f, {1}},
      {"scale", R"({"m_Property": 3, "m_Keys": [[0, 1, 1, 1], [2, 3, 1, 1]]})", 1.0f, {2, 1, 1}},
      // Linear quaternion keys turn at an even rate: half-way from 0 to 90 degrees about y is 45.
      {"quaternion slerp",
       R"({"m_Property": 1, "m_Keys": [[0, 0, 0, 0, 1], [1, 0, 0.70710678, 0, 0.70710678]]})",
       0.5f,
       {0, 0.38268343f, 0, 0.92387953f}},
      {"colour",
       R"({"m_Property": 6, "m_Component": "Glow", "m_Name": "_Tint", "m_Keys": [[0, 0, 0, 0, 0], [1, 1, 1, 1, 1]]})",
       0.5f,
       {0.5f, 0.5f, 0.5f, 0.5f}},
  };
  for (const SampleCase& c : cases) {
    AnimationClip* clip =
        MakeAsset<AnimationClip>(c.what, std::string(R"({"m_Length": 2, "m_Tracks": [)") + c.track + "]}");
    // Fatal, since v has no initial values and comparing it makes sense only after a usable track
    // has filled it.
    ASSERT_TRUE(clip->IsTrackUsable(0)) << c.what;
    float v[4];
    clip->Sample(0, c.seconds, v);
    for (size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_NEAR(v[i], c.expected[i], 1e-4f) << c.what << " [" << i << "]";
  }
}

// Paths start at the animator's own object: the empty path is the gun itself, "Barrel/Flash" its
// grandchild. One clip thus drives a position, an active flag, a rotation in degrees and a
// component's property together.
TEST_F(AnimationClipTest, AnimatorPosesChildrenAndLoops) {
  MakeAsset<AnimationClip>("Recoil", R"({"m_Length": 1, "m_Loop": true, "m_Tracks": [
      {"m_Path": "Barrel", "m_Keys": [[0, 0, 0, 0], [1, 0, 0, -4]]},
      {"m_Path": "Barrel/Flash", "m_Property": 4, "m_Keys": [[0, 1], [0.5, 0]]},
      {"m_Path": "", "m_Property": 2, "m_Keys": [[0, 0, 0, 0], [1, 0, 360, 0]]},
      {"m_Path": "", "m_Property": 5, "m_Component": "Glow", "m_Name": "_Intensity", "m_Keys": [[0, 0], [1, 10]]}]})");
  auto* controller =
      MakeAsset<AnimatorController>("Gun", R"({"m_States": [{"m_Name": "Fire", "m_Clip": {"asset": "Recoil"}}]})");
  SceneObject* gun = SceneObject::Create("Gun", &TestScene());
  SceneObject* barrel = gun->CreateChild("Barrel");
  SceneObject* flash = barrel->CreateChild("Flash");
  Glow* glow = gun->AddComponent<Glow>();
  gun->AddComponent<Animator>()->SetController(controller);

  // 1.25 loops: the pose of a quarter of the clip.
  Frames(5, 0.25f);
  // At a quarter of the clip the barrel is at -4 * 0.25 = -1, the flash is before its switch at
  // 0.5, the gun has turned 360 * 0.25 = 90 degrees, which takes +x to -z, and the glow is at 10 *
  // 0.25 = 2.5.
  EXPECT_TRUE(Near(barrel->GetTransform().LocalPosition(), Vector3(0, 0, -1)));
  EXPECT_TRUE(flash->ActiveSelf());
  EXPECT_TRUE(Near(gun->GetTransform().Rotation() * Vector3(1, 0, 0), Vector3(0, 0, -1)));
  EXPECT_NEAR(glow->m_Intensity, 2.5f, 1e-4f);
  // The sixth frame reaches 0.5 exactly: a stepped key counts from its own time on, so the flash
  // is already off.
  Frames(1, 0.25f);
  EXPECT_TRUE(Near(barrel->GetTransform().LocalPosition(), Vector3(0, 0, -2)));
  EXPECT_FALSE(flash->ActiveSelf());
}

// A component that is only drawn, as a renderer is.
class Drawing : public Component, public IAnimatedProperties {
 public:
  float m_Intensity = 0.0f;
  // This answer is what puts the component among those an animator may skip while nobody watches.
  bool IsOnlyDrawn() const override { return true; }
  bool SetAnimatedFloat(std::string_view name, float value) override {
    m_Intensity = value;
    return name == "_Intensity";
  }
  bool SetAnimatedColor(std::string_view, const Color&) override { return false; }
  static void Describe(Schema<Drawing>&) {}
};

// While nobody watches the picture, an animator leaves alone what only the picture reads (the
// pose of an object holding nothing but drawn components, a drawn component's properties) and
// poses the rest: an object with no component (a muzzle others read), one with something below
// it that is not drawn, the animator's own object; its events fire either way.
TEST_F(AnimationClipTest, UnwatchedPicturesSkipOnlyWhatIsOnlyDrawn) {
  // The name given here is the one the clip's track uses in m_Component.
  RegisterComponent<Drawing>("Drawing");
  MakeAsset<AnimationClip>("Sway", R"({"m_Length": 1, "m_Loop": true, "m_Tracks": [
      {"m_Path": "Model", "m_Keys": [[0, 0, 0, 0], [1, 0, 0, -4]]},
      {"m_Path": "Muzzle", "m_Keys": [[0, 0, 0, 0], [1, 0, 0, -4]]},
      {"m_Path": "Barrel", "m_Keys": [[0, 0, 0, 0], [1, 0, 0, -4]]},
      {"m_Path": "Model", "m_Property": 5, "m_Component": "Drawing", "m_Name": "_Intensity", "m_Keys": [[0, 0], [1, 10]]},
      {"m_Path": "", "m_Keys": [[0, 0, 0, 0], [1, 0, 4, 0]]}],
      "m_Events": [{"m_Time": 0.5, "m_Function": "Shoot"}]})");
  auto* controller =
      MakeAsset<AnimatorController>("Swayer", R"({"m_States": [{"m_Name": "Sway", "m_Clip": {"asset": "Sway"}}]})");
  // The watched pass is the control: it shows that the same clip does move Model and its property,
  // so the zeros of the second pass come from skipping.
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "nobody watches");
    m_Runtime->SetPictureWatched(watched);
    m_Journal.clear();
    Animator* animator = MakeAnimated(controller, watched ? "Watched" : "Unwatched");
    SceneObject& gun = animator->GetSceneObject();
    // The first pass's gun is still in the scene during the second pass; the label keeps the
    // events of the two apart in the journal.
    gun.Get<Orvane::Testing::EventLog>()->m_Label = gun.Name();
    SceneObject* model = gun.CreateChild("Model");
    Drawing* drawing = model->AddComponent<Drawing>();
    SceneObject* muzzle = gun.CreateChild("Muzzle");
    SceneObject* barrel = gun.CreateChild("Barrel");
    barrel->AddComponent<Drawing>();
    // Barrel itself holds only a drawn component; this child, which has none, is what keeps its
    // pose being written.
    barrel->CreateChild("Point");
    Frames(5, 0.15f);  // three quarters of the clip
    EXPECT_TRUE(Near(model->GetTransform().LocalPosition(), watched ? Vector3(0, 0, -3) : Vector3(0)));
    EXPECT_NEAR(drawing->m_Intensity, watched ? 7.5f : 0.0f, 1e-4f);
    EXPECT_TRUE(Near(muzzle->GetTransform().LocalPosition(), Vector3(0, 0, -3)));
    EXPECT_TRUE(Near(barrel->GetTransform().LocalPosition(), Vector3(0, 0, -3)));
    EXPECT_TRUE(Near(gun.GetTransform().LocalPosition(), Vector3(0, 3, 0)));
    // The event at 0.5 is crossed once, in the fourth frame, which runs from 0.45 to 0.6.
    EXPECT_EQ(Count(gun.Name() + ":Shoot"), 1);
  }
}

// The frames cover 2.5 s of a clip one second long, so a clip that wrapped round would be caught
// half-way, at 1.5 instead of 3. The track names no path and moves the animator's own object.
TEST_F(AnimationClipTest, AClipPlayedOnceHoldsItsLastPose) {
  MakeAsset<AnimationClip>("Lift", R"({"m_Length": 1, "m_Loop": false,
      "m_Tracks": [{"m_Keys": [[0, 0, 0, 0], [1, 0, 3, 0]]}]})");
  auto* controller =
      MakeAsset<AnimatorController>("Lifter", R"({"m_States": [{"m_Name": "Up", "m_Clip": {"asset": "Lift"}}]})");
  Animator* animator = MakeAnimated(controller);
  Frames(10, 0.25f);
  EXPECT_TRUE(Near(animator->GetTransform().LocalPosition(), Vector3(0, 3, 0)));
  EXPECT_GE(animator->NormalizedTime(), 1.0f);
  // Finished, with nothing to wait for: the animator left the frame list.
  EXPECT_TRUE(animator->IsSleeping());
}

// Each case holds a single fault and must give a single error. The clip must still be there
// afterwards, with no usable track, no events and a positive length.
TEST_F(AnimationClipTest, FaultyTracksAndEventsAreLoadErrorsNamingTheField) {
  struct Case {
    const char* json;
    // The quotes are part of the text searched for: with the closing one, "m_Tracks[0]" matches an
    // error about the track as a whole but not one about a field inside it.
    const char* field;
  };
  // Among the faults are a key one value short, key times that run backwards, a property track
  // naming no component, and a quaternion of length zero, which stands for no rotation.
  const Case cases[] = {
      {R"({"m_Length": 0})", "\"m_Length\""},
      {R"({"m_Tracks": [{"m_Keys": [[0, 1, 2]]}]})", "\"m_Tracks[0].m_Keys[0]\""},
      {R"({"m_Tracks": [{"m_Keys": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}]})", "\"m_Tracks[0].m_Keys[1]\""},
      {R"({"m_Tracks": [{"m_Property": 5, "m_Keys": [[0, 1]]}]})", "\"m_Tracks[0]\""},
      {R"({"m_Tracks": [{"m_Property": 9, "m_Keys": [[0, 1]]}]})", "\"m_Tracks[0].m_Property\""},
      {R"({"m_Tracks": [{"m_Property": 1, "m_Keys": [[0, 0, 0, 0, 0]]}]})", "\"m_Tracks[0].m_Keys\""},
      {R"({"m_Tracks": [{"m_Keys": []}]})", "\"m_Tracks[0].m_Keys\""},
      {R"({"m_Events": [{"m_Time": 1.5, "m_Function": "Shoot"}]})", "\"m_Events[0].m_Time\""},
      {R"({"m_Events": [{"m_Time": 0.5}]})", "\"m_Events[0].m_Function\""},
  };
  int n = 0;
  for (const Case& c : cases) {
    LoadIssues issues;
    AnimationClip* clip = MakeAsset<AnimationClip>("Bad" + std::to_string(n++), c.json, &issues);
    // Fatal, because the next line reads the first error. Exactly one also means that a fault sets
    // off no follow-up errors.
    ASSERT_EQ(issues.Errors().size(), 1u) << c.json << "\n" << issues.Summary();
    EXPECT_NE(issues.Errors()[0].find(c.field), std::string::npos) << issues.Errors()[0];
    // Some cases have no track at all, so an index past the end must answer false too.
    EXPECT_FALSE(clip->IsTrackUsable(0));
    EXPECT_TRUE(clip->SortedEvents().empty());
    // Holds even for the first case, whose JSON asks for a length of 0.
    EXPECT_GT(clip->m_Length, 0.0f);
  }
}

}  // namespace
