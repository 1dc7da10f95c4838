/*
 * Runs the event bus in a test scene, where listeners subscribe to a named event and a trigger
 * calls them in turn with optional parameters. The fixture adds an EventManager before each test,
 * because the static calls work on that one instance. What listeners receive goes into the shared
 * vector log, whose order is the order of calls, while m_Log and Events() show what the bus itself
 * wrote. Listeners are bound to objects by address, so those objects have to outlive their
 * subscriptions.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Managers::EventListener;
using Managers::EventManager;
using Managers::EventParams;

namespace {

struct Listener {
  // Shared by a, b and c, so one vector shows the order across all three.
  std::vector<std::string>* log;
  std::string name;
  void Handle(const EventParams* params) {
    // Stays -1 when parameters are given without an "n", which keeps that case apart from null
    // parameters, logged as ":none".
    int32_t value = -1;
    Managers::TryGetParam(params, "n", value);
    log->push_back(name + (params ? ":" + std::to_string(value) : ":none"));
  }
  // Builds a new listener on each call, so stopping with a second Bound() only works if listeners
  // compare by object and method.
  EventListener Bound() { return EventListener::Bind(this, &Listener::Handle); }
};

class EventManagerTest : public Testing::GameFixture {
 protected:
  EventManagerTest() { Engine::SceneObject::Create("Bus", &TestScene())->AddComponent<EventManager>(); }
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
};

TEST_F(EventManagerTest, DeliversInSubscriptionOrderAndCountsDuplicates) {
  EventManager::TriggerEvent("Nobody", EventParams{});  // never subscribed: nothing happens
  EventManager::StartListening("E", a.Bound());
  EventManager::StartListening("E", b.Bound());
  EventManager::StartListening("E", a.Bound());
  EventManager::TriggerEvent("E", EventParams{{"n", 7}});
  EXPECT_EQ(log, (std::vector<std::string>{"a:7", "b:7", "a:7"}));
  log.clear();
  // One stop with a freshly built listener removes the last occurrence only.
  EventManager::StopListening("E", a.Bound());
  EventManager::TriggerEvent("E", nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a:none", "b:none"}));
  log.clear();
  EventManager::StopListening("E", c.Bound());        // not subscribed
  EventManager::StopListening("Unknown", a.Bound());  // no entry
  // One a and one b are left after the first stop. Removing both has to silence the event and
  // bring its count to 0.
  EventManager::StopListening("E", a.Bound());
  EventManager::StopListening("E", b.Bound());
  EventManager::TriggerEvent("E", nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(EventManager::Instance()->ListenerCount("E"), 0u);
}

TEST_F(EventManagerTest, TriggerRunsTheListItStartedWith) {
  // a adds c and removes b while the trigger runs: c waits for the next trigger, b still runs.
  struct Mutator {
    Listener* b;
    Listener* c;
    std::vector<std::string>* log;
    void Handle(const EventParams*) {
      log->push_back("m");
      EventManager::StartListening("E", c->Bound());
      EventManager::StopListening("E", b->Bound());
    }
  } mutator{&b, &c, &log};
  EventManager::StartListening("E", EventListener::Bind(&mutator, &Mutator::Handle));
  EventManager::StartListening("E", b.Bound());
  // The run is m, then b, though b has just been unsubscribed. The second trigger runs m, then c;
  // m adds c again there, but that copy also has to wait, so c is logged once.
  EventManager::TriggerEvent("E", nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"m", "b:none"}));
  log.clear();
  EventManager::TriggerEvent("E", nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"m", "c:none"}));
}

TEST_F(EventManagerTest, NestedTriggersFinishFirstAndErrorsStopTheRest) {
  struct Nester {
    std::vector<std::string>* log;
    int depth = 0;
    void Handle(const EventParams*) {
      log->push_back("outer" + std::to_string(depth));
      // The post-increment lets just the first call nest: depth 0 triggers again, and the inner
      // call sees 1 and returns.
      if (depth++ == 0) EventManager::TriggerEvent("E", nullptr);  // the same event, nested
    }
  } nester{&log};
  EventManager::StartListening("E", EventListener::Bind(&nester, &Nester::Handle));
  EventManager::StartListening("E", a.Bound());
  EventManager::TriggerEvent("E", nullptr);
  // The inner trigger goes through its whole list, outer1 and a, before the outer one reaches its
  // own a.
  EXPECT_EQ(log, (std::vector<std::string>{"outer0", "outer1", "a:none", "a:none"}));

  log.clear();
  struct Thrower {
    void Handle(const EventParams*) { throw std::runtime_error("listener failed"); }
  } thrower;
  EventManager::StartListening("F", a.Bound());
  EventManager::StartListening("F", EventListener::Bind(&thrower, &Thrower::Handle));
  EventManager::StartListening("F", b.Bound());
  // The exception leaves TriggerEvent itself. The a before the thrower has run, and the b after it
  // is never reached.
  EXPECT_THROW(EventManager::TriggerEvent("F", nullptr), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"a:none"}));
}

TEST_F(EventManagerTest, EveryTriggerIsLoggedAndStopWithoutBusIsQuiet) {
  EventManager::TriggerEvent(Managers::Events::OnFinish, nullptr);
  EventManager::TriggerEvent(
      Managers::Events::OnCollectMoney,
      EventParams{{Managers::EventKeys::Amount, 5}, {Managers::EventKeys::IsUIEffectActive, true}});
  const auto events = Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], "OnFinish");
  EXPECT_EQ(events[1], "OnCollectMoney _amount=5 _isUIEffectActive=true");
  Engine::Destroy(&EventManager::Instance()->GetSceneObject());
  Frames(1);
  // Cleared after the bus is gone, so a line found below can only come from StopListening.
  m_Log.Clear();
  EventManager::StopListening("E", a.Bound());
  EXPECT_TRUE(m_Log.Lines().empty());
}

TEST_F(EventManagerTest, SecondBusWarnsAndIsIgnored) {
  EventManager* first = EventManager::Instance();
  auto* second = Engine::SceneObject::Create("Bus2", &TestScene())->AddComponent<EventManager>();
  EXPECT_TRUE(m_Log.Contains("[SingletonComponent] Instance already set for type Orvane::Managers::EventManager"));
  EXPECT_EQ(EventManager::Instance(), first);
  EXPECT_EQ(second->ListenerCount("x"), 0u);  // it still built its own map
}

}  // namespace
