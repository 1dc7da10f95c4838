/*
 * Drives the shipped test scene with injected touches, mouse moves and keys, and checks the
 * walker, the targets and the floating texts. The fixture loads the scene, adds a main camera and
 * keeps the pointers the tests share. Input is queued first and takes effect in the frames run
 * afterwards, so a test queues, steps and then reads transforms or live texts. Shots are aimed
 * through the walker's own camera, while the signs and the watcher turn by the separate main
 * camera.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputQueue.h"
#include "engine/input/Mouse.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/FloatingTextSpawner.h"
#include "engine/render/TextLabel.h"
#include "game/debug/Movement.h"
#include "game/debug/Rotate.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Engine::Vector3;

namespace {

// The shipped test scene with a main camera, as the game shows it.
class TestSceneTest : public Testing::GameFixture {
 protected:
  TestSceneTest() {
    scene = m_Runtime->Scenes().LoadSceneNow("TestScene");
    // ASSERT_ macros return from the enclosing function and cannot be used in a constructor, hence
    // EXPECT_ here.
    EXPECT_NE(scene, nullptr);
    Engine::SceneObject* camera = Engine::SceneObject::Create("Main Camera", &TestScene());
    camera->SetTag("MainCamera");
    camera->GetTransform().SetPosition({0, 1.6f, -5});
    mainCamera = camera->AddComponent<Engine::Camera>();
    walker = scene->Find("Walker")->Get<Movement>();
    spawner = Engine::FloatingTextSpawner::Current();
    Frames(2);
  }
  // Presses and releases at one point with a frame between them. No frame follows the release, so
  // the caller sees the state right after the frame that handled the press.
  void Click() {
    Engine::InputQueue::FingerDown(0, {270, 480});
    Frames(1);
    Engine::InputQueue::FingerUp(0, {270, 480});
  }
  // The texts showing, as (text, position).
  std::vector<std::pair<std::string, Vector3>> Texts() const {
    // Keeps the order of the spawner's children, which the damage test relies on: the number is
    // the last entry, and the word of a critical hit the one before it.
    std::vector<std::pair<std::string, Vector3>> texts;
    for (const auto& child : spawner->GetSceneObject().Children())
      if (child->ActiveSelf())
        texts.emplace_back(child->Get<Engine::TextLabel>()->m_Text, child->GetTransform().Position());
    return texts;
  }
  Engine::Transform& View() { return walker->cam.Get()->GetTransform(); }

  Engine::Scene* scene;
  Engine::Camera* mainCamera;
  Movement* walker;
  Engine::FloatingTextSpawner* spawner;
};

TEST_F(TestSceneTest, AClickOnATargetPopsADamageNumberInFrontOfIt) {
  ASSERT_NE(walker, nullptr);
  ASSERT_NE(spawner, nullptr);
  ASSERT_NE(walker->cam.Get(), nullptr);
  EXPECT_TRUE(Engine::Mouse::IsLocked());
  bool sawPlain = false, sawCrit = false;
  // Which kind of hit comes up is left to chance, so the loop shoots until it has seen both. 200
  // shots are the limit, and the checks after the loop fail if one kind never appeared.
  for (int shot = 0; shot < 200 && !(sawPlain && sawCrit); ++shot) {
    // Where the shot will land (the spinner turns between shots).
    Engine::RaycastHit aim;
    ASSERT_TRUE(Engine::Physics::Raycast(View().Position(), View().Forward(), aim, Movement::SHOT_RANGE));
    ASSERT_TRUE(aim.m_Collider->GetSceneObject().CompareTag("Enemy"));
    const Vector3 front = aim.m_Point + glm::normalize(walker->GetTransform().Position() - aim.m_Point);
    Click();
    const auto texts = Texts();
    ASSERT_FALSE(texts.empty());
    const auto& [number, at] = texts.back();
    const int damage = std::stoi(number);
    // A step toward the walker, scattered by a sixth of a unit sideways and up to one up.
    EXPECT_LE(std::abs(at.x - front.x), 1.0f / 6.0f + 1e-3f);
    EXPECT_LE(std::abs(at.z - front.z), 1.0f / 6.0f + 1e-3f);
    EXPECT_GE(at.y - front.y, -1e-3f);
    EXPECT_LE(at.y - front.y, 1.0f + 1e-3f);
    // The size is tested first because with a single text the unsigned size() - 2 would wrap
    // around to a huge index.
    const bool crit = texts.size() >= 2 && texts[texts.size() - 2].first == "CRIT!";
    if (crit) {
      // A critical hit counts double: 80 to 99 becomes 160 to 198. The two ranges do not overlap,
      // so a number shown with the wrong label fails.
      EXPECT_GE(damage, 160);
      EXPECT_LE(damage, 198);
      // The word hangs exactly one unit above the number, so it must share the number's scatter
      // instead of getting its own.
      EXPECT_NEAR(glm::length(texts[texts.size() - 2].second - (at + Vector3(0, 1, 0))), 0.0f, 1e-4f);
      sawCrit = true;
    } else {
      EXPECT_GE(damage, 80);
      EXPECT_LE(damage, 99);
      sawPlain = true;
    }
    // The next round takes the last text as its own number and the one before it as its label, so
    // nothing of this shot may be left over.
    Frames(70);  // every text of this shot has ended
    ASSERT_EQ(spawner->LiveCount(), 0u);
  }
  EXPECT_TRUE(sawPlain);
  EXPECT_TRUE(sawCrit);
}

TEST_F(TestSceneTest, AShotAtNothingOrAtAnUntaggedObjectPopsNothing) {
  walker->GetTransform().SetEulerAngles({0, 180, 0});  // the open end of the floor
  Frames(1);
  Click();
  EXPECT_EQ(spawner->LiveCount(), 0u);
  walker->GetTransform().SetEulerAngles({0, 0, 0});
  // The walker faces the target again, so now only the missing tag can keep the number from
  // appearing.
  scene->Find("Target Centre")->SetTag("Untagged");
  Frames(1);
  Click();
  EXPECT_EQ(spawner->LiveCount(), 0u);
}

TEST_F(TestSceneTest, TheMouseTurnsTheBodyAndTiltsTheViewUpToStraightUpOrDown) {
  const float dt = 1.0f / 60.0f;
  // Degrees turned per pixel. The turn scales with the frame's length, so the same dt has to be
  // passed to Frames. Comparing the yaw with 30 * perPixel also relies on the walker starting at
  // yaw 0.
  const float perPixel = Movement::MOUSE_AXIS_PER_PIXEL * walker->sens * dt;
  Engine::InputQueue::MouseMove({30, 0});  // to the right
  Frames(1, dt);
  EXPECT_NEAR(walker->GetTransform().EulerAngles().y, 30 * perPixel, 1e-3f);
  Engine::InputQueue::MouseMove({0, 10000});  // far up
  Frames(1, dt);
  // Looking up counts as negative: the upper stop is -90 and the lower one 90. The clamped value
  // is stored as it is, so exact comparison works.
  EXPECT_EQ(walker->xRotation, -90.0f);
  EXPECT_NEAR(glm::dot(View().Forward(), Vector3(0, 1, 0)), 1.0f, 1e-4f);
  // This move starts from the upper stop and has to cover the full 180 degrees to the lower one.
  Engine::InputQueue::MouseMove({0, -20000});
  Frames(1, dt);
  EXPECT_EQ(walker->xRotation, 90.0f);
}

TEST_F(TestSceneTest, KeysWalkAtTheWalkingSpeedAndShiftTogglesTheSprint) {
  const Vector3 start = walker->GetTransform().Position();
  // W is held for 60 frames, which the expected distance of moveSpeed * 1.0f takes as one second;
  // one more frame runs after them.
  Engine::InputInjector::PressKey(Engine::Key::W, 60);
  Frames(61);
  const float walked = walker->GetTransform().Position().z - start.z;
  EXPECT_NEAR(walked, walker->moveSpeed * 1.0f, 0.15f);
  EXPECT_NEAR(walker->GetTransform().Position().x, start.x, 1e-4f);
  Engine::InputInjector::PressKey(Engine::Key::LeftShift);
  Frames(2);
  EXPECT_TRUE(walker->sprinting);
  EXPECT_EQ(walker->currentSpeed, walker->sprintSpeed);
}

TEST_F(TestSceneTest, TheSpinnerSpinsAndTheSignsAndTheWatcherFaceTheCamera) {
  Engine::SceneObject* spinner = scene->Find("Target Centre");
  const float before = spinner->GetTransform().EulerAngles().y;
  Frames(30, 1.0f / 60.0f);  // half a second at 45 degrees a second
  EXPECT_NEAR(spinner->GetTransform().EulerAngles().y - before, 22.5f, 0.05f);

  mainCamera->GetTransform().SetPositionAndRotation({6, 4, -8}, Engine::Math::Euler({15, -20, 0}));
  Frames(1);
  const Engine::Transform& watcher = scene->Find("Watcher")->GetTransform();
  // The watcher looks along the line from the camera's position through itself, so where the
  // camera stands matters and not where it points.
  const Vector3 away = glm::normalize(watcher.Position() - mainCamera->GetTransform().Position());
  EXPECT_NEAR(glm::dot(watcher.Forward(), away), 1.0f, 1e-4f);
  // A right axis at a right angle to world up means no roll; the watcher may still be pitched.
  EXPECT_NEAR(glm::dot(watcher.Right(), Vector3(0, 1, 0)), 0.0f, 1e-4f);  // upright
  // The signs copy the camera's viewing direction instead, wherever they stand, so both are
  // parallel to each other.
  for (const char* sign : {"Target Left/Sign", "Target Centre/Sign"}) {
    const Engine::Transform& t = scene->Find(sign)->GetTransform();
    EXPECT_NEAR(glm::dot(t.Forward(), mainCamera->GetTransform().Forward()), 1.0f, 1e-4f) << sign;
  }
}

}  // namespace
