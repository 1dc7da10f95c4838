/*
 * Pins the order in which component hooks run as objects are loaded, switched, spawned and
 * destroyed. Recorder appends its hooks to g_Calls; a test acts, steps frames, then compares what
 * Take returns with the exact expected list. Since Take also empties the list, a comparison covers
 * just the calls since the previous Take, and a bare Take() discards setup noise. Other tests
 * watch Refs and update list sizes instead, to see when objects vanish and which components are
 * visited per frame.
 */
#include <gtest/gtest.h>

#include "engine/assets/RegisterComponent.h"
#include "engine/assets/Schema.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::EngineFixture;

namespace {
std::vector<std::string> g_Calls;

// Records every hook as "<object>.<hook>".
class Recorder : public Component {
 public:
  // The path is read when the hook runs, so a child's entry carries its parent's name, as in
  // "B/Child.Create".
  void OnCreate() override { g_Calls.push_back(GetSceneObject().Path() + ".Create"); }
  void OnEnable() override { g_Calls.push_back(GetSceneObject().Path() + ".Enable"); }
  void OnStart() override { g_Calls.push_back(GetSceneObject().Path() + ".Start"); }
  void OnFrame() override { g_Calls.push_back(GetSceneObject().Path() + ".Frame"); }
  void OnDisable() override { g_Calls.push_back(GetSceneObject().Path() + ".Disable"); }
  void OnDestroy() override { g_Calls.push_back(GetSceneObject().Path() + ".Destroy"); }
  static void Describe(Schema<Recorder>&) {}
};

// Records nothing, so it does not show up in the expected call lists; it exists to be found by
// ManagerUser.
class Manager : public Component {
 public:
  static void Describe(Schema<Manager>&) {}
};

// Finds the manager from its own creation step, before the manager's creation step ran.
class ManagerUser : public Component {
 public:
  void OnCreate() override {
    Scene& scene = GetSceneObject().GetScene();
    found = scene.FindFirst<Manager>();
    // Also false when no manager was found, so the test checks `found` separately.
    managerCreatedBefore = found && found->HasStarted();
    g_Calls.push_back(Name() + ".Create");
  }
  Manager* found = nullptr;
  // Starts true so that an OnCreate that never ran fails the test's EXPECT_FALSE.
  bool managerCreatedBefore = true;
  static void Describe(Schema<ManagerUser>&) {}
};

// Overrides no hook, which should keep it out of the update lists.
class NoHooks : public Component {};

class LifecycleTest : public EngineFixture {
 protected:
  LifecycleTest() {
    // The list is global and outlives the fixture, so calls left by an earlier test must go first.
    g_Calls.clear();
    RegisterComponent<Recorder>("Recorder");
    RegisterComponent<Manager>("Manager");
    RegisterComponent<ManagerUser>("ManagerUser");
  }
  std::vector<std::string> Take() { return std::exchange(g_Calls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, LoadedSceneRunsHooksInFileOrderAndStartsAllBeforeAnyFrame) {
  Scene* scene = m_Runtime->Scenes().LoadSceneNow("HookOrder");
  ASSERT_NE(scene, nullptr);
  // Everything exists before the first creation step: the user finds a manager placed later in
  // the file, which has not been created yet.
  auto* user = scene->FindFirst<ManagerUser>();
  ASSERT_NE(user, nullptr);
  EXPECT_NE(user->found, nullptr);
  EXPECT_FALSE(user->managerCreatedBefore);
  // Hidden is created but not enabled, and so is missing from the starts and frames below.
  EXPECT_EQ(Take(), (Calls{"A.Create", "A.Enable", "User.Create", "B.Create", "B.Enable", "B/Child.Create",
                           "B/Child.Enable", "Hidden.Create"}));
  Frames(1);
  EXPECT_EQ(Take(), (Calls{"A.Start", "B.Start", "B/Child.Start", "A.Frame", "B.Frame", "B/Child.Frame"}));
}

TEST_F(LifecycleTest, ParentActivationTogglesChildrenOnceEach) {
  SceneObject* parent = SceneObject::Create("P", &TestScene());
  SceneObject* child = parent->CreateChild("C");
  child->AddComponent<Recorder>();
  parent->AddComponent<Recorder>();
  // Drops the Create and Enable calls of the setup.
  Take();
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Calls{"P.Disable", "P/C.Disable"}));
  // ActiveSelf is the object's own switch; ActiveInHierarchy also needs its parents to be on.
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  parent->SetActive(false);  // already inactive: nothing runs again
  EXPECT_TRUE(Take().empty());
  // A child switched off by itself stays off when the parent comes back.
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"P.Enable"}));
  child->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"P/C.Enable"}));
  Frames(1);
  // C precedes P because its recorder was added first; neither the hierarchy nor the latest
  // enabling, where P came first, decides this order.
  EXPECT_EQ(Take(), (Calls{"P/C.Start", "P.Start", "P/C.Frame", "P.Frame"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectStartsOnlyWhenActivated) {
  SceneObject* object = SceneObject::Create("X", &TestScene());
  // Must come before AddComponent, or the recorder would be enabled at once.
  object->SetActive(false);
  object->AddComponent<Recorder>();
  Frames(2);
  EXPECT_EQ(Take(), (Calls{"X.Create"}));
  object->SetActive(true);
  Frames(1);
  EXPECT_EQ(Take(), (Calls{"X.Enable", "X.Start", "X.Frame"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsEmptyAfterward) {
  SceneObject* object = SceneObject::Create("D", &TestScene());
  auto* recorder = object->AddComponent<Recorder>();
  SceneObject* child = object->CreateChild("Kid");
  child->AddComponent<Recorder>();
  Ref<SceneObject> objectRef(object);
  Ref<Recorder> componentRef(recorder);
  Ref<SceneObject> childRef(child);
  // Gets the Start calls out of the way, so the list below holds only the last frame and the
  // teardown.
  Frames(1);
  Take();
  Destroy(object);
  EXPECT_TRUE(objectRef);  // still there until the end of the frame
  Frames(1);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(childRef);
  const Calls calls = Take();
  // The frame still ran for it; then disable before destroy.
  EXPECT_EQ(calls, (Calls{"D.Frame", "D/Kid.Frame", "D.Disable", "D/Kid.Disable", "D/Kid.Destroy", "D.Destroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
  SceneObject* object = SceneObject::Create("Later", &TestScene());
  Ref<SceneObject> ref(object);
  Destroy(object, 0.5f);
  // 20 steps make 0.4 s, short of the 0.5 s delay; 6 more make 0.52 s. Both counts keep clear of
  // 25 steps, where rounding could tip the result.
  Frames(20, 0.02f);  // 0.4 s
  EXPECT_TRUE(ref);
  Frames(6, 0.02f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, RefToReusedSlotStaysEmpty) {
  SceneObject* first = SceneObject::Create("First", &TestScene());
  Ref<SceneObject> stale(first);
  Destroy(first);
  // Destruction waits for the end of a frame, so without this the slot could not be free for
  // Second.
  Frames(1);
  SceneObject* second = SceneObject::Create("Second", &TestScene());  // may take the freed slot
  // A Ref that compared slots alone would now find Second here.
  EXPECT_FALSE(stale);
  EXPECT_EQ(Ref<SceneObject>(second).Get(), second);
}

TEST_F(LifecycleTest, OnlyComponentsWithFrameHooksAreListed) {
  SceneObject* object = SceneObject::Create("Many", &TestScene());
  for (int i = 0; i < 10; ++i) object->AddComponent<NoHooks>();
  object->AddComponent<Recorder>();
  Frames(1);
  // Of eleven components only Recorder overrides OnFrame, and none overrides OnFixedStep.
  EXPECT_EQ(m_Runtime->Updates().Size(UpdateLists::FRAME), 1u);
  EXPECT_EQ(m_Runtime->Updates().Size(UpdateLists::FIXED_STEP), 0u);
}

// A component created while the frame hooks run gets no frame hook in that frame.
class Spawner : public Component {
 public:
  void OnFrame() override {
    // Spawns once; otherwise the second frame would add another object and its calls.
    if (spawned) return;
    spawned = true;
    SceneObject::Create("Spawned", &GetSceneObject().GetScene())->AddComponent<Recorder>();
  }
  bool spawned = false;
};

TEST_F(LifecycleTest, ObjectsCreatedDuringFrameJoinNextFrame) {
  SceneObject::Create("S", &TestScene())->AddComponent<Spawner>();
  Frames(1);
  // Create and Enable run inside AddComponent, in the middle of the frame; Start waits for the
  // next one along with the frame hook.
  EXPECT_EQ(Take(), (Calls{"Spawned.Create", "Spawned.Enable"}));
  Frames(1);
  EXPECT_EQ(Take(), (Calls{"Spawned.Start", "Spawned.Frame"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrames) {
  SceneObject* object = SceneObject::Create("E", &TestScene());
  auto* recorder = object->AddComponent<Recorder>();
  Frames(1);
  Take();
  // Switches off the component alone, while its object stays active.
  recorder->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(Take(), (Calls{"E.Disable"}));
  recorder->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Take(), (Calls{"E.Enable", "E.Frame"}));  // started already: no second start
}

}  // namespace
