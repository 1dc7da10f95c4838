// The feedbacks that move things: the position feedback's arrays and modes, the scale
// feedback's punch, the camera shaker's countdown and the pooled spawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/UiParticles.h"
#include "game/feedbacks/OrvaneFeedbackInstantiateObject.h"
#include "game/feedbacks/OrvaneFeedbackParticleImages.h"
#include "game/feedbacks/OrvaneFeedbackPosition.h"
#include "game/feedbacks/OrvaneFeedbackScale.h"
#include "game/feedbacks/OrvaneFeedbackVCameraShaker.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using namespace Orvane::Engine;
using Feedbacks::OrvaneFeedbackPosition;
using Feedbacks::OrvaneFeedbackScale;

namespace {

constexpr float DT = 0.05f;

class MotionFeedbacksTest : public Testing::GameFixture {
 protected:
  SceneObject* Object(const std::string& name, const Vector3& position = Vector3(0.0f)) {
    SceneObject* object = SceneObject::Create(name, &TestScene());
    object->GetTransform().SetPosition(position);
    return object;
  }
  template <class T>
  T* Feedback(const std::string& name = "Feedbacks") {
    SceneObject* object = Object(name);
    object->AddComponent<FeedbackPlayer>();
    return object->AddComponent<T>();
  }
  void Step(int frames = 1) { Frames(frames, DT); }
  float Since(double start) const { return static_cast<float>(Time::GameTimeD() - start); }
};

// Three targets with the defaults (A to B, 0.2 s a move, 0.2 s apart): each starts in turn, is
// reported after its gap, and ends on the absolute point (1, 1, 1); a lone target is reported
// in the frame it starts.
TEST_F(MotionFeedbacksTest, PositionMovesAnArrayOneAfterAnotherAndReportsEachStart) {
  for (const int count : {3, 1}) {
    SCOPED_TRACE(count);
    auto* feedback = Feedback<OrvaneFeedbackPosition>();
    std::vector<SceneObject*> targets;
    for (int i = 0; i < count; ++i) {
      targets.push_back(Object("Target " + std::to_string(i), Vector3(-3.0f * i, 0.0f, 2.0f)));
      targets.back()->SetActive(false);
      feedback->AnimatePositionTargets.emplace_back(targets.back());
    }
    std::vector<float> reports, starts(count, -1.0f);
    feedback->OnObjReachedAction.Add(
        Core::CallbackList<>::Item::Make(this, 1, [&] { reports.push_back(static_cast<float>(Time::GameTimeD())); }));
    Step();
    const double played = Time::GameTimeD();
    feedback->Get<FeedbackPlayer>()->PlayFeedbacks();
    for (int frame = 0; frame <= 24; ++frame) {
      for (int i = 0; i < count; ++i)
        if (starts[i] < 0.0f && targets[i]->ActiveSelf()) starts[i] = Since(played);
      Step();
    }
    for (float& report : reports) report -= static_cast<float>(played);
    std::vector<float> expectedStarts, expectedReports;
    for (int i = 0; i < count; ++i) {
      expectedStarts.push_back(0.2f * i);
      expectedReports.push_back(count > 1 ? 0.2f * (i + 1) : 0.0f);
    }
    ASSERT_EQ(starts.size(), expectedStarts.size());
    ASSERT_EQ(reports.size(), expectedReports.size());
    for (size_t i = 0; i < starts.size(); ++i) {
      EXPECT_NEAR(starts[i], expectedStarts[i], 1e-3f) << "start of target " << i;
      EXPECT_NEAR(reports[i], expectedReports[i], 1e-3f) << "report of target " << i;
      const Vector3 end = targets[i]->GetTransform().Position();
      EXPECT_NEAR(glm::distance(end, Vector3(1.0f)), 0.0f, 1e-5f) << "end of target " << i;
    }
    Destroy(&feedback->GetSceneObject());
    for (SceneObject* target : targets) Destroy(target);
    Step();
  }
}

// Where one target from (2, 0, 0) ends, and how far AlongCurve swings on the way.
TEST_F(MotionFeedbacksTest, PositionModesEndWhereTheyShould) {
  using Modes = OrvaneFeedbackPosition::Modes;
  struct Case {
    const char* name;
    Modes mode;
    bool reversed;
    Vector3 end;
  } cases[] = {{"A to B", Modes::AtoB, false, {1, 1, 1}},
               {"A to B reversed ends on A", Modes::AtoB, true, {2, 0, 0}},
               {"along the x curve, back to the start", Modes::AlongCurve, false, {2, 0, 0}},
               {"to a relative destination", Modes::ToDestination, false, {2, 0, 5}},
               {"to a random point (a single one)", Modes::RandomDestination, false, {2, 3, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* feedback = Feedback<OrvaneFeedbackPosition>();
    SceneObject* target = Object("Target", Vector3(2, 0, 0));
    feedback->AnimatePositionTargets.emplace_back(target);
    feedback->Mode = c.mode;
    feedback->AnimateX = true;
    feedback->DestinationPosition = c.mode == Modes::ToDestination ? Vector3(0, 0, 5) : Vector3(1);
    feedback->MinPosition = feedback->MaxPosition = Vector3(0, 3, 0);
    if (c.reversed) feedback->m_Timing.m_PlayDirection = FeedbackDirection::Reverse;
    Step();
    feedback->Get<FeedbackPlayer>()->PlayFeedbacks();
    float lowest = 10.0f, highest = -10.0f;
    for (int frame = 0; frame < 25; ++frame) {
      Frames(1, 0.01f);
      lowest = std::min(lowest, target->GetTransform().Position().x);
      highest = std::max(highest, target->GetTransform().Position().x);
    }
    EXPECT_NEAR(glm::distance(target->GetTransform().Position(), c.end), 0.0f, 1e-5f);
    if (c.mode == Modes::AlongCurve) {
      EXPECT_NEAR(highest, 3.0f, 0.01f);
      EXPECT_NEAR(lowest, 1.0f, 0.01f);
    }
    Destroy(&feedback->GetSceneObject());
    Destroy(target);
    Step();
  }
}

// The defaults punch: 1, up to 2.5 at 30 % of 0.2 s, back to 1; added onto a scale of 2, the
// same run goes 3, 4.5, 3. A second play during a run is skipped.
TEST_F(MotionFeedbacksTest, ScaleDefaultsSwellToTwoAndAHalfAndBackInAFifthOfASecond) {
  struct Case {
    OrvaneFeedbackScale::Modes mode;
    float start, peak, end;
  } cases[] = {{OrvaneFeedbackScale::Modes::Absolute, 1.0f, 2.5f, 1.0f},
               {OrvaneFeedbackScale::Modes::Additive, 2.0f, 4.5f, 3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.peak);
    auto* feedback = Feedback<OrvaneFeedbackScale>();
    SceneObject* target = Object("Target");
    target->GetTransform().SetLocalScale(Vector3(c.start));
    feedback->Mode = c.mode;
    feedback->AnimateScaleTarget = target;
    EXPECT_FLOAT_EQ(feedback->FeedbackDuration(), 0.2f);
    Frames(1, 0.01f);
    feedback->Get<FeedbackPlayer>()->PlayFeedbacks();
    float peak = 0.0f, peakAt = 0.0f;
    for (int frame = 1; frame <= 25; ++frame) {
      Frames(1, 0.01f);
      if (frame == 10) feedback->Get<FeedbackPlayer>()->PlayFeedbacks();  // ignored: a run is registered
      const Vector3 scale = target->GetTransform().LocalScale();
      EXPECT_FLOAT_EQ(scale.x, scale.z);
      if (scale.x > peak) peak = scale.x, peakAt = 0.01f * frame;
    }
    EXPECT_NEAR(peak, c.peak, 1e-3f);
    EXPECT_NEAR(peakAt, 0.06f, 1e-3f);
    EXPECT_FLOAT_EQ(target->GetTransform().LocalScale().y, c.end);
    EXPECT_FALSE(feedback->IsScaling());
    Destroy(&feedback->GetSceneObject());
    Destroy(target);
    Frames(1, 0.01f);
  }
}

// A shake of 1 for 1 s: the amplitude at once, back to 0 on the frame where a full second has
// passed; a second play half-way restarts the countdown. A camera without noise gets one.
TEST_F(MotionFeedbacksTest, ShakerHoldsItsAmplitudeForItsTimeAndRestartsOnAPlay) {
  SceneObject* camera = Object("Cam");
  camera->AddComponent<VirtualCamera>();
  auto* shaker = Feedback<Feedbacks::OrvaneFeedbackVCameraShaker>();
  shaker->m_Vcam = camera->Get<VirtualCamera>();
  Frames(1, 0.1f);
  CameraNoise* noise = camera->Get<CameraNoise>();
  ASSERT_NE(noise, nullptr);
  EXPECT_EQ(shaker->Noise(), noise);
  EXPECT_EQ(noise->m_AmplitudeGain, 0.0f);
  for (const bool again : {false, true}) {
    SCOPED_TRACE(again);
    shaker->Get<FeedbackPlayer>()->PlayFeedbacks();
    EXPECT_EQ(noise->m_AmplitudeGain, 1.0f);
    const int expectedFrames = again ? 15 : 10;
    int frames = 0;
    while (noise->m_AmplitudeGain > 0.0f && frames < 40) {
      Frames(1, 0.1f);
      ++frames;
      if (again && frames == 5) shaker->Get<FeedbackPlayer>()->PlayFeedbacks();
    }
    EXPECT_EQ(frames, expectedFrames);
  }
}

// A pool of two: spawns go one unit above the play position (Script mode, offset), a third
// while both are out places nothing, and a copy reused turns further by the rotation.
TEST_F(MotionFeedbacksTest, InstantiateFromItsPoolPlacesTurnsAndRunsDry) {
  std::string error;
  ASSERT_NE(TemplateLibrary::Get().Add("FeedbackSpawnTest", R"({"name": "Spawn"})", &error), nullptr) << error;
  auto* spawn = Feedback<Feedbacks::OrvaneFeedbackInstantiateObject>();
  spawn->GameObjectToInstantiate.m_Template = TemplateLibrary::Get().Find("FeedbackSpawnTest");
  spawn->PositionMode = Feedbacks::OrvaneFeedbackInstantiateObject::PositionModes::Script;
  spawn->m_RotationMode = Feedbacks::OrvaneFeedbackInstantiateObject::RotationModes::WorldPosition;
  spawn->m_TargetRotation = Vector3(0, 90, 0);
  spawn->VfxPositionOffset = Vector3(0, 1, 0);
  spawn->VfxCreateObjectPool = true;
  spawn->VfxObjectPoolSize = 2;
  std::vector<SceneObject*> spawned;
  spawn->OnSpawn.Add(
      Core::CallbackList<SceneObject*>::Item::Make(this, 1, [&](SceneObject* object) { spawned.push_back(object); }));
  Step();
  ASSERT_NE(spawn->ObjectPool(), nullptr);
  for (float x : {3.0f, 4.0f, 5.0f}) spawn->Play(Vector3(x, 0, 0), 1.0f);
  ASSERT_EQ(spawned.size(), 3u);
  ASSERT_NE(spawned[0], nullptr);
  ASSERT_NE(spawned[1], nullptr);
  EXPECT_EQ(spawned[2], nullptr);
  EXPECT_TRUE(spawned[0]->ActiveSelf());
  EXPECT_NEAR(glm::distance(spawned[0]->GetTransform().Position(), Vector3(3, 1, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(spawned[1]->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
  spawned[0]->SetActive(false);
  spawn->Play(Vector3(6, 0, 0), 1.0f);
  ASSERT_EQ(spawned.back(), spawned[0]);
  EXPECT_NEAR(glm::distance(spawned[0]->GetTransform().Position(), Vector3(6, 1, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(spawned[0]->GetTransform().EulerAngles().y, 180.0f, 1e-3f);
}

// A random list of three bursts: each play picks one of them (each comes up), the bound one
// never plays while the list has entries; a stop clears them all.
TEST_F(MotionFeedbacksTest, ParticleImagesPlayOneOfTheRandomListAndNotTheBoundOne) {
  auto* images = Feedback<Feedbacks::OrvaneFeedbackParticleImages>();
  auto burst = [&](const std::string& name) { return Object(name)->AddComponent<UiParticles>(); };
  UiParticles* bound = burst("Bound");
  images->BoundParticleSystem = bound;
  std::vector<UiParticles*> list = {burst("A"), burst("B"), burst("C")};
  for (UiParticles* particles : list) images->RandomParticleSystems.emplace_back(particles);
  Step();
  std::vector<int> picks(list.size(), 0);
  for (int i = 0; i < 60; ++i) {
    images->Get<FeedbackPlayer>()->PlayFeedbacks();
    int playing = 0;
    for (size_t k = 0; k < list.size(); ++k)
      if (list[k]->IsPlaying()) ++picks[k], ++playing;
    EXPECT_EQ(playing, 1);
    EXPECT_FALSE(bound->IsPlaying());
    images->Get<FeedbackPlayer>()->StopFeedbacks();
  }
  for (size_t k = 0; k < list.size(); ++k) EXPECT_GT(picks[k], 5) << k;
  images->RandomParticleSystems.clear();
  images->Get<FeedbackPlayer>()->PlayFeedbacks();
  EXPECT_TRUE(bound->IsPlaying());
}

}  // namespace
