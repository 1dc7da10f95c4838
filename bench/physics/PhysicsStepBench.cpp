// One fixed step through the engine (components on scene objects, contacts dispatched to a
// counting component) and in a bare Bullet world with the same shapes, poses, velocities and
// settings, for two scenes:
//   Arena:     500 spheres rain onto a floor dotted with 99 boxes and 100 trigger zones;
//   LongLevel: a 1 km track of 2,000 static colliders (floor tiles, obstacles, trigger gates)
//              with 100 spheres rolling along its first stretch, the shape of a long level
//              where almost every collider is far from anything that moves.
// Each replays a 2-second episode, reset outside the timing every EPISODE steps. main() prints
// the engine's time over Bullet's for both.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/AllocationCounter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace Orvane::Engine;

namespace {

constexpr int EPISODE = 100;
constexpr float DT = 0.02f;
constexpr float RADIUS = 0.3f;

struct Placed {
  Vector3 position;
  Vector3 size;  // boxes
  Vector3 velocity;
};

struct Layout {
  std::vector<Placed> spheres, boxes, triggers;
};

enum SceneKind : int { ARENA = 0, LONG_LEVEL = 1, SCENE_KINDS = 2 };
const char* const SCENE_NAMES[SCENE_KINDS] = {"Arena", "LongLevel"};

Layout MakeArena() {
  constexpr int SPHERES = 500, BOXES = 100 /* the floor and 99 obstacles */, TRIGGERS = 100;
  Layout l;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> across(-18.0f, 18.0f), up(1.0f, 10.0f), speed(-5.0f, 5.0f), size(0.5f, 2.0f);
  l.boxes.push_back({{0, -0.5f, 0}, {40, 1, 40}, {}});
  for (int i = 1; i < BOXES; ++i) l.boxes.push_back({{across(rng), 0.5f, across(rng)}, {size(rng), 1, size(rng)}, {}});
  for (int i = 0; i < TRIGGERS; ++i)
    l.triggers.push_back({{across(rng), 1.5f, across(rng)}, {size(rng) * 2, 3, size(rng) * 2}, {}});
  for (int i = 0; i < SPHERES; ++i)
    l.spheres.push_back({{across(rng), up(rng), across(rng)}, {}, {speed(rng), 0, speed(rng)}});
  return l;
}

Layout MakeLongLevel() {
  constexpr int SPHERES = 100, TILES = 100, OBSTACLES = 1400, GATES = 500;
  constexpr float LENGTH = 1000.0f, TILE = LENGTH / TILES;
  Layout l;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> across(-9.0f, 9.0f), along(0.0f, LENGTH), start(0.0f, 30.0f), up(1.0f, 6.0f),
      forward(2.0f, 8.0f), side(-1.0f, 1.0f), size(0.5f, 2.0f);
  for (int i = 0; i < TILES; ++i) l.boxes.push_back({{0, -0.5f, (i + 0.5f) * TILE}, {20, 1, TILE}, {}});
  for (int i = 0; i < OBSTACLES; ++i)
    l.boxes.push_back({{across(rng), 0.5f, along(rng)}, {size(rng), 1, size(rng)}, {}});
  for (int i = 0; i < GATES; ++i) l.triggers.push_back({{across(rng), 1.5f, along(rng)}, {4, 3, 0.2f}, {}});
  for (int i = 0; i < SPHERES; ++i)
    l.spheres.push_back({{across(rng), up(rng), start(rng)}, {}, {side(rng), 0, forward(rng)}});
  return l;
}

const Layout& TheLayout(int kind) {
  static const Layout layouts[SCENE_KINDS] = {MakeArena(), MakeLongLevel()};
  return layouts[kind];
}

// What game code does with contacts: looks at them.
class ContactCounter : public Component {
 public:
  static inline size_t s_Heard = 0;
  void OnTriggerEnter(Collider&) override { ++s_Heard; }
  void OnTriggerStay(Collider&) override { ++s_Heard; }
  void OnTriggerExit(Collider&) override { ++s_Heard; }
  void OnCollisionEnter(const Collision&) override { ++s_Heard; }
  void OnCollisionStay(const Collision&) override { ++s_Heard; }
  void OnCollisionExit(const Collision&) override { ++s_Heard; }
};

double g_EngineSeconds[SCENE_KINDS] = {}, g_BulletSeconds[SCENE_KINDS] = {};

using Clock = std::chrono::steady_clock;

// Runs steps until the benchmark is done, resetting the episode outside the timing; returns
// the mean seconds per step as measured around the steps alone.
template <class StepFn, class ResetFn>
double RunEpisodes(benchmark::State& state, StepFn step, ResetFn reset) {
  double total = 0.0;
  int64_t steps = 0, inEpisode = 0;
  const uint64_t allocationsBefore = Orvane::Engine::AllocationCounter::Total();
  uint64_t resetAllocations = 0;
  for (auto _ : state) {
    if (inEpisode == EPISODE) {
      state.PauseTiming();
      const uint64_t before = Orvane::Engine::AllocationCounter::Total();
      reset();
      resetAllocations += Orvane::Engine::AllocationCounter::Total() - before;
      inEpisode = 0;
      state.ResumeTiming();
    }
    const auto start = Clock::now();
    step();
    total += std::chrono::duration<double>(Clock::now() - start).count();
    ++steps, ++inEpisode;
  }
  state.counters["allocs/step"] =
      static_cast<double>(Orvane::Engine::AllocationCounter::Total() - allocationsBefore - resetAllocations) /
      static_cast<double>(steps);
  return total / static_cast<double>(steps);
}

void BM_EngineFixedStep(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  state.SetLabel(SCENE_NAMES[kind]);
  Log::SetLevel(LogLevel::Warning);
  Physics::ResetSettings();
  Physics::SetSleepingEnabled(false);
  auto runtime = std::make_unique<Runtime>();
  auto world = std::make_unique<PhysicsWorld>(runtime.get());
  Scene* scene = runtime->Scenes().CreateScene("Bench");
  const Layout& layout = TheLayout(kind);
  auto place = [&](const Placed& p, bool trigger) {
    SceneObject* o = SceneObject::Create(trigger ? "Trigger" : "Box", scene);
    o->GetTransform().SetPosition(p.position);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(p.size);
    box->SetIsTrigger(trigger);
  };
  for (const Placed& p : layout.boxes) place(p, false);
  for (const Placed& p : layout.triggers) place(p, true);
  std::vector<Rigidbody*> bodies;
  for (const Placed& p : layout.spheres) {
    SceneObject* o = SceneObject::Create("Sphere", scene);
    o->GetTransform().SetPosition(p.position);
    bodies.push_back(o->AddComponent<Rigidbody>());
    o->AddComponent<SphereCollider>()->SetRadius(RADIUS);
    o->AddComponent<ContactCounter>();
  }
  auto reset = [&] {
    for (size_t i = 0; i < bodies.size(); ++i) {
      bodies[i]->GetTransform().SetPosition(layout.spheres[i].position);
      bodies[i]->GetTransform().SetRotation(Quaternion(1, 0, 0, 0));
      bodies[i]->SetVelocity(layout.spheres[i].velocity);
      bodies[i]->SetAngularVelocity(Vector3(0.0f));
    }
  };
  // One whole episode first: everything joins the world and the contact lists reach their size.
  auto loop = std::make_unique<FrameLoop>(*runtime, FrameLoopSettings{.m_FixedFrameTime = DT});
  reset();
  for (int i = 0; i < EPISODE; ++i) loop->Step();
  reset();
  ContactCounter::s_Heard = 0;
  g_EngineSeconds[kind] = RunEpisodes(
      state, [&] { loop->Step(); }, reset);
  state.counters["hooks/step"] = static_cast<double>(ContactCounter::s_Heard) / static_cast<double>(state.iterations());
  state.counters["pairs"] = static_cast<double>(world->TouchingPairCount());
  // The loop leaves the runtime's systems while the runtime is still there.
  loop.reset();
  world.reset();
  runtime.reset();
  Physics::ResetSettings();
}
BENCHMARK(BM_EngineFixedStep)->Arg(ARENA)->Arg(LONG_LEVEL)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same scene as Bullet alone, set up the way the engine sets Bullet up: static objects
// asleep with their bounds computed once, layer filter groups, sleeping off, the same sweep
// settings for the spheres.
void BM_BareBulletStep(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  state.SetLabel(SCENE_NAMES[kind]);
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  world.setForceUpdateAllAabbs(false);
  const Layout& layout = TheLayout(kind);
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  auto place = [&](const Placed& p, bool trigger) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(p.size.x, p.size.y, p.size.z) * 0.5f));
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shapes.back().get());
    object->setWorldTransform(
        btTransform(btQuaternion::getIdentity(), btVector3(p.position.x, p.position.y, p.position.z)));
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object->forceActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(object.get(), 1, -1);
    statics.push_back(std::move(object));
  };
  for (const Placed& p : layout.boxes) place(p, false);
  for (const Placed& p : layout.triggers) place(p, true);
  btSphereShape sphere(RADIUS);
  btVector3 inertia;
  sphere.calculateLocalInertia(1.0f, inertia);
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (size_t i = 0; i < layout.spheres.size(); ++i) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &sphere, inertia);
    bodies.push_back(std::make_unique<btRigidBody>(info));
    bodies.back()->setCcdMotionThreshold(RADIUS * 0.5f);
    bodies.back()->setCcdSweptSphereRadius(RADIUS * 0.4f);
    bodies.back()->forceActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(bodies.back().get(), 1, -1);
  }
  auto reset = [&] {
    for (size_t i = 0; i < bodies.size(); ++i) {
      const Vector3& p = layout.spheres[i].position;
      const Vector3& v = layout.spheres[i].velocity;
      const btTransform pose(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
      bodies[i]->setWorldTransform(pose);
      bodies[i]->setInterpolationWorldTransform(pose);
      bodies[i]->setLinearVelocity(btVector3(v.x, v.y, v.z));
      bodies[i]->setAngularVelocity(btVector3(0, 0, 0));
    }
  };
  reset();
  for (int i = 0; i < EPISODE; ++i) world.stepSimulation(DT, 0, DT);
  reset();
  g_BulletSeconds[kind] = RunEpisodes(
      state, [&] { world.stepSimulation(DT, 0, DT); }, reset);
  for (auto& b : bodies) world.removeRigidBody(b.get());
  for (auto& s : statics) world.removeCollisionObject(s.get());
}
BENCHMARK(BM_BareBulletStep)->Arg(ARENA)->Arg(LONG_LEVEL)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("%-10s %12s %12s %16s\n", "scene", "engine us", "Bullet us", "engine / Bullet");
  for (int kind = 0; kind < SCENE_KINDS; ++kind) {
    if (g_EngineSeconds[kind] <= 0.0 || g_BulletSeconds[kind] <= 0.0) continue;
    std::printf("%-10s %12.1f %12.1f %16.3f\n", SCENE_NAMES[kind], g_EngineSeconds[kind] * 1e6,
                g_BulletSeconds[kind] * 1e6, g_EngineSeconds[kind] / g_BulletSeconds[kind]);
  }
  return 0;
}
