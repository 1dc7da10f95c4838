// Two engine runtimes side by side in one process: each has its own objects, clock, random
// generator, input, routines and physics world, so twins stepped in turn stay identical and
// neither sees the other's objects.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touch.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/Application.h"

using namespace Orvane::Engine;

namespace {

enum Hook { CREATE, ENABLE, START, FIXED_STEP, FRAME, AFTER_FRAME, DISABLE, HOOK_COUNT };

// Moves along +x by a random share of the frame time, counts its hooks, whole seconds of game
// time (a routine) and taps: a clock, generator, scheduler or input shared between runtimes
// would make twins drift apart.
class Mover : public Component {
 public:
  void OnCreate() override { ++m_Hooks[CREATE]; }
  void OnEnable() override {
    ++m_Hooks[ENABLE];
    m_TapListener = Touch::OnFingerDown().Add([this](Finger&) { ++m_Taps; });
  }
  void OnStart() override {
    ++m_Hooks[START];
    StartRoutine(CountSeconds());
  }
  void OnFixedStep() override { ++m_Hooks[FIXED_STEP]; }
  void OnFrame() override {
    ++m_Hooks[FRAME];
    const float step = Time::DeltaTime() * (1.0f + Random::Value());
    GetTransform().SetPosition(GetTransform().Position() + Vector3(step, 0.0f, 0.0f));
  }
  void OnAfterFrame() override { ++m_Hooks[AFTER_FRAME]; }
  void OnDisable() override {
    ++m_Hooks[DISABLE];
    m_DisabledIn = Runtime::Current();
    Touch::OnFingerDown().Remove(m_TapListener);
  }

  Routine CountSeconds() {
    for (;;) {
      co_await Wait::Seconds(1.0);
      ++m_Seconds;
    }
  }

  std::array<int, HOOK_COUNT> m_Hooks{};
  int m_Seconds = 0;
  int m_Taps = 0;
  Runtime* m_DisabledIn = nullptr;
  int m_TapListener = 0;
};

// One runtime with its input, optionally a physics world, and a scene holding a mover and,
// with physics, a ball falling under gravity.
struct Twin {
  explicit Twin(bool physics = false) {
    // A new runtime is current: everything below is made in it.
    input = std::make_unique<InputSystem>();
    runtime.AddSystem(input.get());
    if (physics) world = std::make_unique<PhysicsWorld>(&runtime);
    Scene* scene = runtime.Scenes().CreateScene("Twin");
    mover = SceneObject::Create("Mover", scene)->AddComponent<Mover>();
    if (physics) {
      SceneObject* object = SceneObject::Create("Ball", scene);
      object->GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
      ball = object->AddComponent<Rigidbody>();
      object->AddComponent<SphereCollider>();
    }
  }
  ~Twin() {
    Runtime::Scope scope(runtime);
    runtime.Scenes().UnloadAll();
    world.reset();
    runtime.RemoveSystem(input.get());
    input.reset();
  }

  Runtime runtime;
  std::unique_ptr<InputSystem> input;
  std::unique_ptr<PhysicsWorld> world;
  Ref<Mover> mover;
  Ref<Rigidbody> ball;
};

// Runs `call` with `twin`'s runtime current (Refs of a twin resolve only then).
template <class F>
auto In(Twin& twin, F call) {
  Runtime::Scope scope(twin.runtime);
  return call();
}

constexpr float DT = 1.0f / 60.0f;

// Steps both twins in turn for `frames` frames, with the same seed and the same tap.
void StepInTurn(Twin& a, Twin& b, int frames) {
  for (Twin* twin : {&a, &b}) In(*twin, [] { Random::Seed(7); });
  for (int frame = 0; frame < frames; ++frame) {
    if (frame == 30)
      for (Twin* twin : {&a, &b}) In(*twin, [] { InputInjector::Tap({100.0f, 200.0f}); });
    a.runtime.Frame(DT);
    b.runtime.Frame(DT);
  }
}

TEST(TwoRuntimesTest, TwinsSteppedInTurnWithTheSameInputStayIdentical) {
  Twin a, b;
  StepInTurn(a, b, 150);

  const Mover& moverA = *In(a, [&] { return a.mover.Get(); });
  const Mover& moverB = *In(b, [&] { return b.mover.Get(); });
  EXPECT_EQ(moverA.GetTransform().Position(), moverB.GetTransform().Position());
  EXPECT_GT(moverA.GetTransform().Position().x, 150 * DT);
  EXPECT_EQ(moverA.m_Hooks, moverB.m_Hooks);
  EXPECT_EQ(moverA.m_Hooks[FRAME], 150);
  EXPECT_EQ(moverA.m_Hooks[START], 1);
  EXPECT_GT(moverA.m_Hooks[FIXED_STEP], 100);
  EXPECT_EQ(moverA.m_Seconds, 2);
  EXPECT_EQ(moverB.m_Seconds, 2);
  EXPECT_EQ(moverA.m_Taps, 1);
  EXPECT_EQ(moverB.m_Taps, 1);
  for (Twin* twin : {&a, &b}) {
    EXPECT_EQ(twin->runtime.GetClock().m_FrameCount, 150);
    EXPECT_NEAR(twin->runtime.GetClock().m_GameTime, 150 * DT, 1e-4);
    EXPECT_EQ(In(*twin, [] { return Time::FrameCount(); }), 150);
  }
  EXPECT_EQ(a.runtime.GetClock().m_GameTime, b.runtime.GetClock().m_GameTime);
  // Frame makes its runtime current while it runs and puts back the one current before.
  EXPECT_EQ(Runtime::Current(), &b.runtime);
}

TEST(TwoRuntimesTest, RefsResolveOnlyInTheirOwnRuntime) {
  Twin a, b;
  const Ref<Mover> refA = a.mover, refB = b.mover;
  Mover* moverA = In(a, [&] { return refA.Get(); });
  Mover* moverB = In(b, [&] { return refB.Get(); });
  ASSERT_NE(moverA, nullptr);
  ASSERT_NE(moverB, nullptr);
  // The twins' ids are equal; only the table tells them apart.
  EXPECT_EQ(moverA->SlotIndex(), moverB->SlotIndex());
  EXPECT_EQ(moverA->Generation(), moverB->Generation());
  EXPECT_EQ(moverA->GetRuntime(), &a.runtime);
  EXPECT_EQ(In(b, [&] { return refA.Get(); }), nullptr);
  EXPECT_EQ(In(a, [&] { return refB.Get(); }), nullptr);
  Runtime::ClearCurrent();
  EXPECT_EQ(refA.Get(), nullptr);
  EXPECT_EQ(Object::LiveCount(), 0u);

  // Changed while the other runtime is current, an object's hooks still run in its own, and it
  // frees its slot there.
  const size_t liveA = In(a, [] { return Object::LiveCount(); });
  In(b, [&] {
    moverA->GetSceneObject().SetActive(false);
    Destroy(&moverA->GetSceneObject());
  });
  EXPECT_EQ(moverA->m_DisabledIn, &a.runtime);
  EXPECT_EQ(In(a, [] { return Touch::OnFingerDown().Empty(); }), true);
  EXPECT_EQ(In(b, [] { return Touch::OnFingerDown().Empty(); }), false);
  a.runtime.Frame(DT);
  EXPECT_EQ(In(a, [&] { return refA.Get(); }), nullptr);
  EXPECT_EQ(In(a, [] { return Object::LiveCount(); }), liveA - 2);
  EXPECT_EQ(In(b, [&] { return refB.Get(); }), moverB);
}

TEST(TwoRuntimesTest, FallingBodiesInTwoWorldsStayIdentical) {
  Twin a(true), b(true);
  StepInTurn(a, b, 60);
  const Vector3 ballA = In(a, [&] { return a.ball->GetTransform().Position(); });
  const Vector3 ballB = In(b, [&] { return b.ball->GetTransform().Position(); });
  EXPECT_LT(ballA.y, 9.0f);
  EXPECT_EQ(ballA, ballB);
  EXPECT_EQ(a.world->BodyCount(), 1u);
  EXPECT_EQ(b.world->BodyCount(), 1u);
  EXPECT_EQ(In(a, [&] { return a.mover->GetTransform().Position(); }),
            In(b, [&] { return b.mover->GetTransform().Position(); }));
}

TEST(TwoRuntimesTest, QuitIsPerRuntimeButASignalStopsThemAll) {
  Twin a, b;
  In(a, [] { Application::RequestQuit(); });
  EXPECT_TRUE(In(a, [] { return Application::IsQuitRequested(); }));
  EXPECT_FALSE(In(b, [] { return Application::IsQuitRequested(); }));
  Application::RequestQuitFromSignal();
  EXPECT_TRUE(In(b, [] { return Application::IsQuitRequested(); }));
  In(b, [] { Application::Reset(); });
  In(a, [] { Application::Reset(); });
}

}  // namespace
