// A frame of steady fire: the game's runner with its first weapon firing its widest pattern
// from the game's bullet pool, about 400 bullets in flight towards the range wall through a
// field of 100 damageable targets (a tenth of them in the line of fire), one fixed step per
// frame. Timed through the engine (the whole frame: animator, volleys, pool, bullets, contacts
// and their hooks, impact sparks) and, in the same run, the same bodies in a bare Bullet world
// set up the way the engine sets Bullet up. main() prints the engine's time over Bullet's, the
// bullets in flight and the heap allocations per steady frame.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Json.h"
#include "engine/assets/ObjectTreeBuilder.h"
#include "engine/assets/Template.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "game/boot/GameBootstrap.h"
#include "game/core/EventManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/physics/Pooler.h"
#include "game/runner/Runner.h"
#include "game/shooting/BaseShooter.h"
#include "game/shooting/IDamageable.h"
#include "game/shooting/RunnerShooterController.h"
#include "game/shooting/Skill.h"

using namespace Orvane;
using Engine::Vector3;

namespace {

constexpr float DT = 0.02f;
constexpr int POOL = 640;
constexpr float RANGE = 40.0f;
constexpr float FIRE_RATE = 18.0f;
constexpr int TARGETS = 100, TARGETS_IN_LINE = 10;
constexpr float BULLET_RADIUS = 0.14f;

using Clock = std::chrono::steady_clock;
double g_EngineSeconds = 0.0, g_BulletSeconds = 0.0, g_InFlight = 0.0, g_Allocations = -1.0;

class Target : public Engine::Component, public Game::IDamageable {
 public:
  static inline size_t s_Hits = 0;
  Engine::Component* Object() override { return this; }
  void Damage(Bullet*, const Vector3&) override { ++s_Hits; }
};

// 90 targets beside the line of fire, 10 across it at z = 35, each 1 x 2 x 1.
std::vector<Vector3> TargetPlaces() {
  std::vector<Vector3> places;
  for (int i = 0; i < TARGETS - TARGETS_IN_LINE; ++i) {
    const float x = (i % 6 < 3 ? -1.0f : 1.0f) * (12.0f + 4.0f * static_cast<float>(i % 3));
    places.push_back({x, 1.0f, 4.0f + 2.4f * static_cast<float>(i / 6)});
  }
  for (int i = 0; i < TARGETS_IN_LINE; ++i) places.push_back({-4.5f + static_cast<float>(i), 1.0f, 35.0f});
  return places;
}

struct Rig {
  std::unique_ptr<Boot::GameBootstrap> game;
  std::unique_ptr<Engine::FrameLoop> loop;
  Managers::Pooler* pooler = nullptr;
  Game::RunnerShooterController* shooter = nullptr;

  size_t InFlight() const {
    size_t n = 0;
    for (const auto& copy : pooler->m_Pools[0].m_PooledObjects) n += copy->ActiveSelf();
    return n;
  }
};

std::unique_ptr<Rig> MakeGame() {
  auto game = std::make_unique<Rig>();
  Engine::Log::SetLevel(Engine::LogLevel::Warning);
  // Bodies never fall asleep, so every frame costs the same; the save, if any, goes to a folder
  // of the benchmark's own, and no report is written.
  auto options = Boot::GameBootstrap::Options::ThrowAway(ORVANE_ASSETS_DIR, "orvane-bench-shooting");
  options.m_KeepBodiesAwake = true;
  game->game = std::make_unique<Boot::GameBootstrap>(std::move(options));
  Engine::Scene* scene = game->game->GetRuntime().Scenes().CreateScene("Bench");
  Engine::SceneObject* managers = Engine::SceneObject::Create("Managers", scene);
  managers->AddComponent<Managers::EventManager>();
  auto* gm = managers->AddComponent<Managers::GameManager>();
  gm->m_IsGameReady = false;
  // A shooting frame, not a saving one: the periodic save stays out of the run.
  gm->SetSavePeriod(1e9f);
  auto* level = managers->AddComponent<Managers::LevelManager>();
  level->m_PoolObjectsContainer = Engine::SceneObject::Create("Pool", scene);
  game->pooler = Engine::SceneObject::Create("Pooler", scene)->AddComponent<Managers::Pooler>();
  Engine::TemplateRef bullet;
  bullet.m_Template = Engine::TemplateLibrary::Get().Find("Bullet");
  game->pooler->m_Pools.push_back({{}, bullet, POOL, 0});
  game->pooler->FillPools();

  Engine::LoadIssues issues;
  std::string error;
  auto doc = Engine::JsonDocument::Parse(R"({"name": "Track", "components": [
      {"type": "Spline", "m_Points": [[0, 0, 0], [0, 0, 100], [0, 0, 200], [0, 0, 300]]}],
    "children": [{"template": "Runner", "name": "Runner",
                  "overrides": {"SplineFollower": {"m_Spline": {"ref": "Track", "component": "Spline"}}}}]})",
                                         &error);
  Engine::ObjectTreeBuilder builder(*scene, issues, "bench.json");
  Engine::SceneObject* track = builder.Build(doc->Root(), nullptr);
  if (!builder.Finish()) {
    std::fprintf(stderr, "%s\n", issues.Summary().c_str());
    return nullptr;
  }
  builder.RunHooks();
  auto* runner = track->GetTransform().Find("Runner")->GetSceneObject().Get<RunnerGenerator::Runner>();
  level->m_Runner = runner;
  game->shooter = runner->m_RunnerShooterController.Get();

  const int interactable = Engine::Layers::NameToLayer("Interactable");
  for (const Vector3& place : TargetPlaces()) {
    Engine::SceneObject* target = Engine::SceneObject::Create("Target", scene);
    target->SetLayer(interactable);
    target->GetTransform().SetPosition(place);
    auto* box = target->AddComponent<Engine::BoxCollider>();
    box->SetSize({1, 2, 1});
    box->SetIsTrigger(true);
    target->AddComponent<Target>();
  }

  game->loop =
      std::make_unique<Engine::FrameLoop>(game->game->GetRuntime(), Engine::FrameLoopSettings{.m_FixedFrameTime = DT});
  game->loop->Step();
  gm->m_State = Managers::GameManager::State::Playing;
  Game::BaseShooter* weapon = game->shooter->GetCurrentShooter();
  for (auto type : {RunnerGenerator::Skill::SkillType::DoubleShot, RunnerGenerator::Skill::SkillType::TripleShot}) {
    auto* skill = Engine::SceneObject::Create("Skill", scene)->AddComponent<RunnerGenerator::Skill>();
    skill->m_SkillType = type;
    weapon->AddSkill(skill);
  }
  game->shooter->m_ShootData.m_FireRate = FIRE_RATE;
  game->shooter->m_ShootData.m_Range = RANGE;
  // Until the flow is steady and every pooled bullet has flown at least once.
  for (int i = 0; i < 400; ++i) game->loop->Step();
  return game;
}

void BM_ShootingFrameEngine(benchmark::State& state) {
  std::unique_ptr<Rig> game = MakeGame();
  if (!game) {
    state.SkipWithError("the game's runner did not load");
    return;
  }
  double total = 0.0, inFlight = 0.0;
  int64_t frames = 0;
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t allocationsBefore = Engine::AllocationCounter::Total();
    const auto start = Clock::now();
    game->loop->Step();
    total += std::chrono::duration<double>(Clock::now() - start).count();
    allocations += Engine::AllocationCounter::Total() - allocationsBefore;
    inFlight += static_cast<double>(game->InFlight());
    ++frames;
  }
  g_Allocations = static_cast<double>(allocations) / static_cast<double>(frames);
  g_EngineSeconds = total / static_cast<double>(frames);
  g_InFlight = inFlight / static_cast<double>(frames);
  state.counters["in_flight"] = g_InFlight;
  state.counters["allocs/frame"] = g_Allocations;
  state.counters["bullets/s"] =
      static_cast<double>(game->shooter->BulletsFired()) / (game->game->GetRuntime().GetClock().m_GameTime);
  game->loop.reset();
  game->game.reset();
}
BENCHMARK(BM_ShootingFrameEngine)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same bodies in Bullet alone: the squad's kinematic box, the range wall, the 100 target
// triggers and the bullets in flight (as many as the engine's run kept), each a sphere swept
// like the engine sweeps it, flying the widest pattern's directions at the bullets' speed and
// put back at the muzzle once past the range, the way the pool hands them out again.
void BM_ShootingFrameBareBullet(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  world.setForceUpdateAllAabbs(false);
  constexpr int BULLETS = 1, OTHERS = 2;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  auto place = [&](const Vector3& p, const Vector3& size, bool trigger, bool kinematic) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shapes.back().get());
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    object->setCollisionFlags(
        (kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT) |
        (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world.addCollisionObject(object.get(), OTHERS, BULLETS | OTHERS);
    statics.push_back(std::move(object));
  };
  place({0, 1, 0}, {1.6f, 2, 1.2f}, false, true);
  place({0, 3, RANGE}, {24, 14, 1}, true, false);
  for (const Vector3& p : TargetPlaces()) place(p, {1, 2, 1}, true, false);

  const int count = g_InFlight > 0.0 ? static_cast<int>(std::lround(g_InFlight)) : 400;
  const float speed = 700.0f / 0.4f * DT;  // the first weapon's push over the bullet's mass
  const float yaws[] = {-7, 0, 7, -7, 0, 7};
  btSphereShape sphere(BULLET_RADIUS);
  btVector3 inertia;
  sphere.calculateLocalInertia(0.4f, inertia);
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btVector3> velocities, muzzles;
  for (int i = 0; i < count; ++i) {
    btRigidBody::btRigidBodyConstructionInfo info(0.4f, nullptr, &sphere, inertia);
    bodies.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody& body = *bodies.back();
    body.setCcdMotionThreshold(BULLET_RADIUS * 0.5f);
    body.setCcdSweptSphereRadius(BULLET_RADIUS * 0.4f);
    body.forceActivationState(DISABLE_DEACTIVATION);
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setAngularFactor(btVector3(0, 0, 0));
    const float yaw = yaws[i % 6] * 3.14159265f / 180.0f;
    velocities.emplace_back(std::sin(yaw) * speed, 0.0f, std::cos(yaw) * speed);
    muzzles.emplace_back(0.0f, 1.45f, 2.7f);
    // Spread along the way, as a steady stream is.
    const float along = RANGE * static_cast<float>(i) / static_cast<float>(count);
    body.setWorldTransform(
        btTransform(btQuaternion::getIdentity(), muzzles.back() + velocities.back() / speed * along));
    body.setLinearVelocity(velocities.back());
    world.addRigidBody(&body, BULLETS, OTHERS);
  }
  auto recycle = [&] {
    for (size_t i = 0; i < bodies.size(); ++i) {
      btRigidBody& body = *bodies[i];
      if (body.getWorldTransform().getOrigin().z() < RANGE) continue;
      const btTransform pose(btQuaternion::getIdentity(), muzzles[i]);
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
      body.setLinearVelocity(velocities[i]);
    }
  };
  for (int i = 0; i < 200; ++i) world.stepSimulation(DT, 0, DT), recycle();
  double total = 0.0;
  int64_t steps = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    world.stepSimulation(DT, 0, DT);
    recycle();
    total += std::chrono::duration<double>(Clock::now() - start).count();
    ++steps;
  }
  g_BulletSeconds = total / static_cast<double>(steps);
  state.counters["bodies"] = static_cast<double>(count);
  for (auto& b : bodies) world.removeRigidBody(b.get());
  for (auto& s : statics) world.removeCollisionObject(s.get());
}
BENCHMARK(BM_ShootingFrameBareBullet)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_EngineSeconds > 0.0 && g_BulletSeconds > 0.0)
    std::printf(
        "shooting frame: engine %.1f us, Bullet %.1f us, engine / Bullet %.3f, %.0f bullets in flight, "
        "%.3f heap allocations a frame\n",
        g_EngineSeconds * 1e6, g_BulletSeconds * 1e6, g_EngineSeconds / g_BulletSeconds, g_InFlight, g_Allocations);
  return 0;
}
