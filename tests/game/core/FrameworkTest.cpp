/*
 * Exercises the small shared helpers of the game: singleton lookup, on-screen logging, routines
 * that run apart from their caller, number and list formatting, timed moves, contact forwarding
 * and the fog switch per camera. The tests build their objects in the fixture's scene and step
 * time with Frames, since destruction, delays and moves take effect as frames pass. Starter
 * objects are found by name, so the names given to routines are part of what is checked. The
 * random seed and the render settings are global state that the tests set themselves.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/TextTarget.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/core/CollisionEmitter.h"
#include "game/core/Logger.h"
#include "game/core/NoFogForCamera.h"
#include "game/core/PrettyValue.h"
#include "game/core/RoutineStarter.h"
#include "game/core/SingletonComponent.h"
#include "game/core/Utilities.h"
#include "game/flow/GameManager.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Core::Utilities::Utilities;

namespace {

class FrameworkTest : public Testing::GameFixture {};

// A text target without any drawing. It is also a Component because the logger's logText refers to
// one.
struct Label : Engine::Component, Engine::TextTarget {
  std::string text;
  const std::string& Text() const override { return text; }
  void SetText(std::string t) override { text = std::move(t); }
};

TEST_F(FrameworkTest, SingletonIsFoundBySearchAndReplacedAfterDestruction) {
  // The game manager never registers itself: only the search finds it.
  auto* manager = Engine::SceneObject::Create("GM", &TestScene())->AddComponent<Managers::GameManager>();
  // Has to come before the first Instance() call: Exists() does not search, it only tells whether
  // an instance is already known.
  EXPECT_FALSE(Managers::GameManager::Exists());
  EXPECT_EQ(Managers::GameManager::Instance(), manager);
  EXPECT_TRUE(Managers::GameManager::Exists());
  Engine::Destroy(&manager->GetSceneObject());
  Frames(1);
  // The destroyed manager must not be reported any more, and the next Instance() has to search
  // afresh and find GM2.
  EXPECT_FALSE(Managers::GameManager::Exists());
  auto* next = Engine::SceneObject::Create("GM2", &TestScene())->AddComponent<Managers::GameManager>();
  EXPECT_EQ(Managers::GameManager::Instance(), next);
}

TEST_F(FrameworkTest, LoggerWritesTaggedLinesAndColoursThemOnScreen) {
  Engine::SceneObject* object = Engine::SceneObject::Create("Log", &TestScene());
  auto* label = object->AddComponent<Label>();
  auto* logger = object->AddComponent<Core::Logger>();
  logger->logText = Engine::Ref<Engine::Component>(label);
  Core::Logger::Log("PlayerData", " Player Data Saved ");
  EXPECT_TRUE(m_Log.Contains("[PlayerData]  Player Data Saved "));
  logger->enableTextColor = true;
  // Written as RRGGBBAA in hex: 1 gives FF, 0.5 of 255 is 127.5 and rounds to 128, which is 80,
  // and 0 gives 00. The result is #FF8000FF.
  logger->warningColor = Engine::Color(1, 0.5f, 0, 1);
  Core::Logger::LogWarning("T", "w");
  logger->enableTextColor = false;
  Core::Logger::LogError("T", "e");
  // An exception shows its message and then its trace, without a tag. With an empty trace the
  // message stands alone and no blank line follows.
  Engine::Log::Exception("Boom", "at A\nat B\n");
  Engine::Log::Exception("Bare", "");
  EXPECT_EQ(label->text,
            "\n[PlayerData]  Player Data Saved \n<color=#FF8000FF>[T] w</color>\n[T] e\nBoom\nat A\nat B\nBare\n");
  // A second logger warns and stays uninitialised.
  Engine::SceneObject::Create("Log2", &TestScene())->AddComponent<Core::Logger>();
  EXPECT_TRUE(m_Log.Contains("[Logger] There is more than one Logger in the scene."));
}

TEST_F(FrameworkTest, DelayedCallOutlivesItsCaller) {
  Engine::SceneObject* caller = Engine::SceneObject::Create("Caller", &TestScene());
  bool called = false;
  // Captures by reference, which works because the test waits for the call before called goes out
  // of scope.
  Utilities::DelayedCall(1.0f, [&] { called = true; });
  EXPECT_NE(TestScene().Find("Delayed Call_routine"), nullptr);
  Frames(30);
  Engine::Destroy(caller);
  // The caller dies after 30 frames, and the 35 that follow take the clock past the delay of 1
  // second.
  Frames(35);
  EXPECT_TRUE(called);
  Frames(1);
  // The starter waits idle, and the next routine runs on it instead of a new object.
  EXPECT_EQ(TestScene().Find("Delayed Call_routine"), nullptr);
  Engine::SceneObject* idle = TestScene().Find(Core::RoutineStarter::IDLE_NAME);
  ASSERT_NE(idle, nullptr);
  EXPECT_TRUE(idle->Get<Core::RoutineStarter>()->IsIdle());
  Utilities::DelayedCall(1.0f, [] {});
  // The idle object is renamed for its new routine, which is why the idle name finds nothing on
  // the next line.
  EXPECT_EQ(TestScene().Find("Delayed Call_routine"), idle);
  EXPECT_EQ(TestScene().Find(Core::RoutineStarter::IDLE_NAME), nullptr);
}

TEST_F(FrameworkTest, FailingRoutineLeavesItsStarterObject) {
  // Throws after its first wait, so the error comes up while frames run and not inside Start.
  auto failing = []() -> Engine::Routine {
    co_await Engine::Wait::NextFrame();
    throw std::runtime_error("broken step");
  };
  TestScene();
  Core::RoutineStarter::Start(failing(), "Move");
  Frames(2);
  // After a failure the starter is neither renamed to idle nor removed, so its name still tells
  // which routine broke.
  EXPECT_NE(TestScene().Find("Move_routine"), nullptr);
}

TEST_F(FrameworkTest, ShortNumberFormat) {
  // The unit is chosen before rounding to one decimal: 999999 is 999.999 K, which rounds to 1000K
  // and does not move up to 1M. In the same way 12345678 becomes 12.3M, and a trailing .0 is
  // dropped.
  const std::pair<int64_t, const char*> whole[] = {
      {0, "0"},        {999, "999"},        {1000, "1K"}, {1500, "1.5K"},          {999999, "1000K"},
      {2000000, "2M"}, {12345678, "12.3M"}, {-5, "-5"},   {1000000000000000, "1Q"}};
  for (auto [n, text] : whole) EXPECT_EQ(Utilities::GetPrettyValue(n), text) << n;
  // A float zero gives an empty text, unlike the integer zero above. Below 1000 a float is rounded
  // to a whole number.
  EXPECT_EQ(Utilities::GetPrettyValue(0.0f), "");
  EXPECT_EQ(Utilities::GetPrettyValue(12.6f), "13");
  EXPECT_EQ(Utilities::GetPrettyValue(2500.0f), "2.5K");
  EXPECT_EQ(Core::Data::PrettyValue(999).Prefix(), "");
  EXPECT_EQ(Core::Data::PrettyValue(999).Value(), 999.0f);
  EXPECT_EQ(Core::Data::PrettyValue(2500).Prefix(), "K");
  EXPECT_FLOAT_EQ(Core::Data::PrettyValue(2500).Value(), 2.5f);
}

TEST_F(FrameworkTest, ListHelpers) {
  const std::vector<int> list = {3, 1, 4};
  // Where there is no neighbour the result is the type's default, 0 for int, so a list that holds
  // 0 cannot tell the two apart.
  EXPECT_EQ(Utilities::GetNext(list, 1), 4);
  EXPECT_EQ(Utilities::GetNext(list, 4), 0);      // last: none
  EXPECT_EQ(Utilities::GetPrevious(list, 3), 0);  // first: none
  EXPECT_EQ(Utilities::GetPrevious(list, 9), 0);  // absent
  std::vector<int> shuffled = {1, 2, 3, 4, 5, 6, 7, 8};
  // A fixed seed makes the order repeatable. With a random one, the check that the order changed
  // could fail by chance, once in 8! = 40320 shuffles.
  Engine::Random::Seed(3);
  Utilities::Shuffle(shuffled);
  std::vector<int> sorted = shuffled;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_NE(shuffled, sorted);
  std::vector<int> one = {5};
  Utilities::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{5});
  EXPECT_EQ(Utilities::GetRandomItemFromList(std::vector<int>{1, 2}, 1), 2);
}

TEST_F(FrameworkTest, TimedMoveStopsShortOfTheTargetAndCallsBack) {
  Engine::SceneObject* object = Engine::SceneObject::Create("Mover", &TestScene());
  bool done = false;
  // The position trails the clock by one frame: after 15 frames of 0.02 s it stands at 0.28 / 0.5
  // of 10, which is 5.6 and not 6. The callback therefore runs with the object still short of 10,
  // and a caller that needs the exact end has to set it.
  Utilities::DOLocalMove(object->GetTransform(), Engine::Vector3(10, 0, 0), 0.5f, [&] { done = true; });
  Frames(15, 0.02f);  // 0.3 s
  EXPECT_NEAR(object->GetTransform().LocalPosition().x, 5.6f, 0.3f);
  Frames(15, 0.02f);
  EXPECT_TRUE(done);
  EXPECT_LT(object->GetTransform().LocalPosition().x, 10.0f);
  EXPECT_GT(object->GetTransform().LocalPosition().x, 9.0f);
}

TEST_F(FrameworkTest, CollisionEmitterForwardsContactsWithItsObject) {
  Engine::SceneObject* gate = Engine::SceneObject::Create("Gate", &TestScene());
  auto* emitter = gate->AddComponent<Core::CollisionEmitter>();
  auto* other = Engine::SceneObject::Create("Squad", &TestScene())->AddComponent<Engine::BoxCollider>();
  std::vector<std::string> heard;
  struct Listener {
    std::vector<std::string>* heard;
    void On(Engine::Collider& collider, Engine::SceneObject& self) {
      heard->push_back(collider.GetSceneObject().Name() + " in " + self.Name());
    }
  } listener{&heard};
  auto callback = Core::CollisionEmitter::TriggerList::Item::Bind(&listener, &Listener::On);
  emitter->onTriggerEnter.Add(callback);
  // Called directly, so no physics step is needed. After Remove the same contact must not be heard
  // again, which leaves one entry.
  emitter->OnTriggerEnter(*other);
  emitter->OnTriggerExit(*other);  // nobody listens there
  emitter->onTriggerEnter.Remove(callback);
  emitter->OnTriggerEnter(*other);
  EXPECT_EQ(heard, (std::vector<std::string>{"Squad in Gate"}));
}

TEST_F(FrameworkTest, FogIsSwitchedForItsOwnCameraOnly) {
  auto* ui = Engine::SceneObject::Create("UI Camera", &TestScene())->AddComponent<Engine::Camera>();
  ui->GetSceneObject().AddComponent<Core::Utilities::NoFogForCamera>();
  auto* world = Engine::SceneObject::Create("World Camera", &TestScene())->AddComponent<Engine::Camera>();
  Engine::RenderSettings& settings = Engine::RenderSettings::Current();
  settings.m_Fog = true;
  // Raising the events by hand stands for drawing a camera. Both cameras raise the same events, so
  // the component has to compare the camera it is given with its own.
  Engine::Camera::PreRender().Raise(*world);
  EXPECT_TRUE(settings.m_Fog);
  Engine::Camera::PostRender().Raise(*world);
  Engine::Camera::PreRender().Raise(*ui);
  EXPECT_FALSE(settings.m_Fog);
  Engine::Camera::PostRender().Raise(*ui);
  EXPECT_TRUE(settings.m_Fog);
  // The settings are shared by the whole process, so the defaults are put back for the tests that
  // follow.
  settings = Engine::RenderSettings();
}

}  // namespace
