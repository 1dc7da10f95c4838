/*
 * Tests how virtual cameras steer a real one. The fixture makes one tagged object with a Camera
 * and a CameraBrain; the tests add virtual cameras, run frames, and read the resulting pose from
 * the real camera or the brain. On a frame the brain picks the live virtual camera by priority and
 * cuts or blends to it, so a change of priority or position shows only after Frames. The frame
 * counts take a frame as 1/60 s. The last tests cover the Camera itself: loading errors, screen
 * projection and the choice of the main camera.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::EngineFixture;

namespace {

class CameraRigTest : public EngineFixture {
 protected:
  CameraRigTest() : EngineFixture(std::filesystem::path(ORVANE_TEST_FIXTURES_DIR) / "render" / "assets") {
    RegisterRenderComponents();
    SceneObject* object = SceneObject::Create("Main Camera", &TestScene());
    object->SetTag("MainCamera");
    m_Camera = object->AddComponent<Camera>();
    m_Brain = object->AddComponent<CameraBrain>();
    // With no blend, one frame is enough to see the new pose; tests about blending set their own
    // time.
    m_Brain->m_DefaultBlend = 0.0f;
    // These tests draw nothing, and without a renderer the brain cuts. This flag makes it blend
    // all the same.
    m_Brain->m_BlendWithoutRenderer = true;
  }

  // A still virtual camera standing at `position`, looking along +z.
  VirtualCamera* Still(const char* name, int priority, Vector3 position) {
    SceneObject* object = SceneObject::Create(name, &TestScene());
    object->GetTransform().SetPosition(position);
    auto* camera = object->AddComponent<VirtualCamera>();
    camera->m_Priority = priority;
    return camera;
  }

  Vector3 CameraPosition() const { return m_Camera->GetTransform().Position(); }

  Camera* m_Camera = nullptr;
  CameraBrain* m_Brain = nullptr;
};

// The tolerance holds for each axis by itself, not for the distance between the points.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraRigTest, HighestPriorityIsLiveAndDrivesTheCamera) {
  struct Case {
    std::vector<int> priorities;
    int live;
  };
  const Case cases[] = {{{10}, 0}, {{10, 20, 15}, 1}, {{30, -5, 29}, 0}, {{-3, -1, -2}, 1}};
  for (const Case& c : cases) {
    std::vector<VirtualCamera*> cameras;
    for (size_t i = 0; i < c.priorities.size(); ++i)
      cameras.push_back(Still("V", c.priorities[i], Vector3(static_cast<float>(i) * 10.0f, 1.0f, 0.0f)));
    Frames(1);
    EXPECT_EQ(m_Brain->LiveCamera(), cameras[c.live]) << "case with live " << c.live;
    ExpectNear(CameraPosition(), Vector3(c.live * 10.0f, 1.0f, 0.0f));
    // Left active, the camera with priority 30 from the third case would win over -1 in the
    // fourth.
    for (VirtualCamera* camera : cameras) camera->GetSceneObject().SetActive(false);
  }
}

TEST_F(CameraRigTest, TieGoesToTheCameraEnabledOrReprioritisedLast) {
  VirtualCamera* a = Still("A", 10, Vector3(1, 0, 0));
  VirtualCamera* b = Still("B", 10, Vector3(2, 0, 0));
  Frames(1);
  EXPECT_EQ(m_Brain->LiveCamera(), b);
  // Setting the value it already has still counts as the latest change and wins the tie.
  a->SetPriority(10);
  Frames(1);
  EXPECT_EQ(m_Brain->LiveCamera(), a);
  // Going off and on with no frame between is enough to renew the camera's place in the tie.
  b->GetSceneObject().SetActive(false);
  b->GetSceneObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(m_Brain->LiveCamera(), b);
  // A lower priority set later does not win.
  a->SetPriority(9);
  Frames(1);
  EXPECT_EQ(m_Brain->LiveCamera(), b);
  // Neither does a disabled camera with a higher one.
  a->SetPriority(50);
  a->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(m_Brain->LiveCamera(), b);
}

TEST_F(CameraRigTest, BlendEasesFromThePreviousPoseAndEndsOnTheNewOne) {
  m_Brain->m_DefaultBlend = 1.0f;
  Still("From", 10, Vector3(0, 0, 0));
  VirtualCamera* to = Still("To", 5, Vector3(10, 0, 0));
  to->m_FieldOfView = 30.0f;
  Frames(1);
  EXPECT_FALSE(m_Brain->IsBlending());
  to->SetPriority(20);
  Frames(1);
  EXPECT_TRUE(m_Brain->IsBlending());
  // The frame that starts a blend still shows the old pose, at progress 0, so the times below
  // count from here.
  ExpectNear(CameraPosition(), Vector3(0, 0, 0));
  // Ease in-out: slow start, the midpoint at half time, symmetric about it.
  Frames(15);  // 0.25 s
  const float quarter = CameraPosition().x;
  EXPECT_GT(quarter, 0.0f);
  // A straight-line blend would be at exactly 2.5 after a quarter of the time; easing in has to
  // lag behind that.
  EXPECT_LT(quarter, 2.5f);
  Frames(15);  // 0.5 s
  EXPECT_NEAR(CameraPosition().x, 5.0f, 0.05f);
  // Halfway between the other camera's default of 60 and this one's 30: the field of view blends
  // along with the position.
  EXPECT_NEAR(m_Camera->m_FieldOfView, 45.0f, 0.2f);
  EXPECT_NEAR(m_Brain->BlendProgress(), 0.5f, 0.01f);
  Frames(15);  // 0.75 s
  EXPECT_NEAR(CameraPosition().x, 10.0f - quarter, 0.05f);
  // Fifteen frames would land exactly on the full second; one more keeps rounding from leaving the
  // blend just short of its end.
  Frames(16);
  EXPECT_FALSE(m_Brain->IsBlending());
  ExpectNear(CameraPosition(), Vector3(10, 0, 0));
  EXPECT_FLOAT_EQ(m_Camera->m_FieldOfView, 30.0f);
}

// A zero blend cuts; so does any blend when nothing draws (headless), as blends only feed the picture.
TEST_F(CameraRigTest, ZeroBlendAndHeadlessCut) {
  struct Case {
    float blend;
    bool withoutRenderer;
  };
  for (const Case c : {Case{0.0f, true}, Case{1.0f, false}}) {
    m_Brain->m_DefaultBlend = c.blend;
    m_Brain->m_BlendWithoutRenderer = c.withoutRenderer;
    VirtualCamera* from = Still("From", 10, Vector3(0, 0, 0));
    VirtualCamera* to = Still("To", 5, Vector3(10, 0, 0));
    Frames(1);
    to->SetPriority(20);
    Frames(1);
    EXPECT_FALSE(m_Brain->IsBlending()) << c.blend;
    ExpectNear(CameraPosition(), Vector3(10, 0, 0));
    // Otherwise this round's second camera, now at priority 20, would stay live over the next
    // round's first one at 10.
    from->GetSceneObject().SetActive(false);
    to->GetSceneObject().SetActive(false);
  }
}

// Once the live camera has gone (its level unloaded), the next one cuts in: a blend would sweep
// over from where the old scene's camera stood.
TEST_F(CameraRigTest, ACameraAfterTheLiveOneHasGoneCutsIn) {
  m_Brain->m_DefaultBlend = 1.0f;
  m_Brain->m_BlendWithoutRenderer = true;
  VirtualCamera* old = Still("Old", 10, Vector3(0, 0, 0));
  Frames(1);
  Destroy(&old->GetSceneObject());
  // With no other virtual camera in the scene, the brain spends these frames without a live one,
  // so the next has nothing to blend from.
  Frames(2);
  Still("New", 5, Vector3(10, 0, 0));
  Frames(1);
  EXPECT_FALSE(m_Brain->IsBlending());
  ExpectNear(CameraPosition(), Vector3(10, 0, 0));
}

TEST_F(CameraRigTest, SwitchDuringABlendContinuesWithoutAJump) {
  m_Brain->m_DefaultBlend = 1.0f;
  Still("A", 10, Vector3(0, 0, 0));
  VirtualCamera* b = Still("B", 5, Vector3(10, 0, 0));
  VirtualCamera* c = Still("C", 5, Vector3(0, 10, 0));
  Frames(1);
  b->SetPriority(20);
  // The first of these frames shows progress 0, so the blend stops just short of its middle, with
  // the lens near x = 5.
  Frames(30);
  const Vector3 before = CameraPosition();
  c->SetPriority(30);
  Frames(1);
  // One frame of the blend in progress moves the lens by 0.25 at most; restarting from A or
  // from B would move it by 5.
  ExpectNear(CameraPosition(), before, 0.3f);
  EXPECT_EQ(m_Brain->LiveCamera(), c);
  // The switch starts a full second of its own, 60 frames, and one more covers rounding.
  Frames(61);
  EXPECT_FALSE(m_Brain->IsBlending());
  ExpectNear(CameraPosition(), Vector3(0, 10, 0));
}

TEST_F(CameraRigTest, BlendFollowsAMovingSourceAndSurvivesItsDestruction) {
  m_Brain->m_DefaultBlend = 1.0f;
  VirtualCamera* from = Still("From", 10, Vector3(0, 0, 0));
  VirtualCamera* to = Still("To", 5, Vector3(10, 0, 0));
  Frames(1);
  to->SetPriority(20);
  Frames(1);
  // The outgoing camera keeps moving; the blend starts from where it is now.
  from->GetTransform().SetPosition(Vector3(0, 4, 0));
  Frames(1);
  // One frame into the blend the source still has nearly all the weight, so its jump to y = 4
  // shows almost in full.
  EXPECT_NEAR(CameraPosition().y, 4.0f, 0.01f);
  // From here the brain has to finish without its source; reading the destroyed camera's transform
  // would be a use after free.
  Destroy(&from->GetSceneObject());
  Frames(1);
  Frames(60);
  EXPECT_FALSE(m_Brain->IsBlending());
  ExpectNear(CameraPosition(), Vector3(10, 0, 0));
}

TEST_F(CameraRigTest, FollowOffsetIsInTheTargetsFrameAndLookAtAimsTheLens) {
  Scene* scene = m_Runtime->Scenes().LoadSceneNow("CameraRig");
  // On failure this prints the last log line, where the loader's complaint is likely to be.
  ASSERT_NE(scene, nullptr) << m_Log.Lines().back();
  Frames(1);
  // The runner faces +x (a +90 degree turn about y), so "behind" is -x.
  Camera* main = Camera::Main();
  ASSERT_NE(main, nullptr);
  const Vector3 lens = main->GetTransform().Position();
  // The runner stands at (1, 0, 20). An offset of 6 behind and 3 up, turned with it, gives (-5, 3,
  // 20); taken along the world axes it would move z instead of x.
  ExpectNear(lens, Vector3(1 - 6, 3, 20));
  const Vector3 aim = glm::normalize(Vector3(1, 1, 20) - lens);
  ExpectNear(main->GetTransform().Forward(), aim);
  EXPECT_FLOAT_EQ(main->m_FieldOfView, 45.0f);
  // Moving the runner moves the rigid camera with it in the same frame.
  scene->Find("Runner")->GetTransform().SetPosition(Vector3(1, 0, 30));
  Frames(1);
  ExpectNear(main->GetTransform().Position(), Vector3(-5, 3, 30));
}

TEST_F(CameraRigTest, DampingLagsAndClosesTheGapInItsTime) {
  SceneObject* target = SceneObject::Create("Target", &TestScene());
  VirtualCamera* chase = Still("Chase", 10, Vector3(0));
  chase->m_Follow = Ref<SceneObject>(target);
  chase->m_FollowOffset = Vector3(0, 0, -5);
  chase->m_PositionDamping = 0.5f;
  Frames(1);
  // The first frame puts the camera straight at its offset, although it was created at the origin:
  // damping applies to later moves only.
  ExpectNear(CameraPosition(), Vector3(0, 0, -5));
  target->GetTransform().SetPosition(Vector3(0, 0, 10));
  Frames(1);
  // The goal is now z = 5, ten units from -5. Without damping the camera would be there already.
  EXPECT_LT(CameraPosition().z, 0.0f);
  Frames(29);  // 0.5 s since the jump: 1% of the 10 units is left
  EXPECT_NEAR(CameraPosition().z, 5.0f - 0.1f, 0.01f);
}

TEST_F(CameraRigTest, NoiseShakesOnlyWithAmplitudeAndRepeatsForASeed) {
  // Each run has its own camera and noise and switches the camera off at the end, so that the next
  // run's camera is live by itself.
  auto run = [&](float amplitude, int seed) {
    VirtualCamera* v = Still("Shaky", 10, Vector3(0, 1, 0));
    auto* noise = v->GetSceneObject().AddComponent<CameraNoise>();
    noise->m_AmplitudeGain = amplitude;
    noise->m_Seed = seed;
    std::vector<CameraPose> poses;
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      poses.push_back(m_Brain->Output());
    }
    v->GetSceneObject().SetActive(false);
    return poses;
  };
  const auto still = run(0.0f, 1);
  for (const CameraPose& p : still) {
    // Compared exactly: with no amplitude the noise must add nothing at all, not even rounding.
    EXPECT_EQ(p.position, Vector3(0, 1, 0));
    EXPECT_EQ(p.rotation, Quaternion(1, 0, 0, 0));
  }
  const auto shaken = run(2.0f, 1);
  float largest = 0.0f, largestStep = 0.0f;
  for (size_t i = 0; i < shaken.size(); ++i) {
    largest = std::max(largest, glm::length(shaken[i].position - Vector3(0, 1, 0)));
    if (i > 0) largestStep = std::max(largestStep, glm::length(shaken[i].position - shaken[i - 1].position));
  }
  EXPECT_GT(largest, 0.01f);
  // Bounded by the amplitude at this gain, and smooth from frame to frame.
  EXPECT_LT(largest, 2.0f * glm::length(CameraNoise().m_PositionAmplitude) + 1e-4f);
  EXPECT_LT(largestStep, largest);
  // This run starts many frames after the first with the same seed, yet must match it exactly. The
  // noise therefore has to count time from its own start, not from a global clock.
  const auto again = run(2.0f, 1);
  const auto otherSeed = run(2.0f, 2);
  EXPECT_EQ(again.back().position, shaken.back().position);
  EXPECT_NE(otherSeed.back().position, shaken.back().position);
}

TEST_F(CameraRigTest, NoLiveCameraLeavesTheCameraAlone) {
  m_Camera->GetTransform().SetPosition(Vector3(3, 4, 5));
  Frames(2);
  EXPECT_EQ(m_Brain->LiveCamera(), nullptr);
  // The brain writes to the camera only when it has a live virtual camera; otherwise a pose set by
  // hand stays.
  ExpectNear(CameraPosition(), Vector3(3, 4, 5));
}

TEST_F(CameraRigTest, BadValuesAreLoadErrorsNamingTheField) {
  EXPECT_EQ(m_Runtime->Scenes().LoadSceneNow("BadCameraRig"), nullptr);
  // Three fields must be named after one failed load, so the loader has to go on past the first
  // bad value instead of stopping there.
  EXPECT_TRUE(m_Log.Contains("m_FieldOfView"));
  EXPECT_TRUE(m_Log.Contains("m_Near"));
  EXPECT_TRUE(m_Log.Contains("m_PositionDamping"));
}

TEST_F(CameraRigTest, ScreenAndWorldPointsRoundTrip) {
  Screen::Set(540, 960, 160.0f);
  // A moved and turned camera, so that a mix-up of axes or a missing offset cannot cancel out in
  // the round trip.
  m_Camera->GetTransform().SetPositionAndRotation(Vector3(0, 2, -4), Math::Euler(Vector3(20, 30, 0)));
  for (bool orthographic : {false, true}) {
    m_Camera->m_Orthographic = orthographic;
    const Vector3 world(1.5f, 0.5f, 6.0f);
    // The z of the result carries the depth, which ScreenToWorld needs to find the one point on
    // the ray.
    const Vector3 screen = m_Camera->WorldToScreen(world);
    ExpectNear(m_Camera->ScreenToWorld(screen), world, 1e-3f);
  }
  m_Camera->m_Orthographic = false;
  m_Camera->GetTransform().SetPositionAndRotation(Vector3(0), Quaternion(1, 0, 0, 0));
  // Straight ahead lands in the middle; +x to the right; z is the distance in front.
  ExpectNear(m_Camera->WorldToScreen(Vector3(0, 0, 10)), Vector3(270, 480, 10), 1e-2f);
  // Screen x grows to the right and y upwards, so a point above the centre has a y larger than
  // 480.
  EXPECT_GT(m_Camera->WorldToScreen(Vector3(1, 0, 10)).x, 270.0f);
  EXPECT_GT(m_Camera->WorldToScreen(Vector3(0, 1, 10)).y, 480.0f);
}

TEST_F(CameraRigTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  SceneObject* other = SceneObject::Create("Other", &TestScene());
  other->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), m_Camera);
  m_Camera->SetEnabled(false);
  // The other camera is enabled but has no tag, and is not used as a fallback: callers must expect
  // null here.
  EXPECT_EQ(Camera::Main(), nullptr);
  other->SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), other->Get<Camera>());
}

}  // namespace
