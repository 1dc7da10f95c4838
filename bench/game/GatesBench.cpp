// A level frame with 20 stat gates, 2 clone gates each drawing its camera's picture, and 200
// bullet-like bodies flying through the gates (each hit redraws a gate's number): draw calls,
// render passes and frame time with the clone gates' cameras drawing, with them switched off, and
// with the clone gates behind the main camera (their cameras then cost nothing), in one run;
// heap allocations per frame (the goal is none).
//
// ORVANE_BENCH_SCREENSHOT=FILE writes the last frame of the first case as a PNG.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SplineRibbon.h"
#include "engine/spline/Spline.h"
#include "game/GameTypes.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/IDamageable.h"
#include "game/track/CloneGate.h"
#include "game/track/GateDefault.h"

namespace {

using namespace Orvane;
using namespace Orvane::Engine;

constexpr int STAT_GATES = 20;
constexpr int BULLETS = 200;
constexpr float BULLET_SPEED = 30.0f;
// Bullets fly from the start line to here, then start again.
constexpr float FLIGHT_END = 135.0f;

// A bullet's flight in miniature: it damages every damageable it passes through and starts
// again from its line once past the gates, so every frame is like the one before.
class BenchBullet : public Component {
 public:
  Vector3 m_Start{0.0f};
  static inline long long s_Hits = 0;

  void OnTriggerEnter(Collider& other) override {
    if (auto* target = other.GetSceneObject().FindInParents<Game::IDamageable>()) {
      target->Damage(GetSceneObject().Get<Bullet>(), GetTransform().Position());
      ++s_Hits;
    }
  }
  void OnFixedStep() override {
    if (GetTransform().Position().z > FLIGHT_END) GetTransform().SetPosition(m_Start);
  }
};

Material* FindMaterial(const char* name) { return dynamic_cast<Material*>(AssetDatabase::Get().Find(name)); }

// Where the clone gates stand: in front of the camera, or behind it.
enum class CloneGates { Drawing = 0, CamerasOff = 1, BehindTheCamera = 2 };

void BuildLevel(Scene& scene, CloneGates clones) {
  auto* environment = SceneObject::Create("Environment", &scene)->AddComponent<Environment>();
  environment->m_Fog = true;
  environment->m_FogStart = 45.0f;
  environment->m_FogEnd = 170.0f;
  SceneObject* sun = SceneObject::Create("Sun", &scene);
  sun->GetTransform().SetLocalEulerAngles(Vector3(50, 30, 0));
  sun->AddComponent<Light>()->m_Intensity = 0.8f;

  SceneObject* track = SceneObject::Create("Track", &scene);
  track->SetLayer(Layers::NameToLayer("Track"));
  auto* spline = track->AddComponent<Spline>();
  spline->m_Points = {{0, 0, -20}, {0, 0, 80}, {0, 0, 180}};
  auto* ribbon = track->AddComponent<SplineRibbon>();
  ribbon->m_Width = 10.0f;
  track->AddComponent<MeshRenderer>()->m_Material = FindMaterial("Track");

  SceneObject* eye = SceneObject::Create("Main Camera", &scene);
  eye->SetTag("MainCamera");
  eye->GetTransform().SetPosition(Vector3(0, 7, -12));
  eye->GetTransform().SetLocalEulerAngles(Vector3(16, 0, 0));
  auto* camera = eye->AddComponent<Camera>();
  camera->m_Far = 400.0f;
  camera->m_CullingMask = ~(1 << Layers::NameToLayer("Portal"));

  for (int i = 0; i < STAT_GATES; ++i) {
    SceneObject* gate = Instantiate("GateDefault");
    gate->GetTransform().SetPosition(Vector3(i % 2 ? 2.5f : -2.5f, 0, 24.0f + 10.0f * (i / 2)));
    auto* stat = gate->Get<RunnerGenerator::GateDefault>();
    stat->m_GateType = static_cast<Data::GateType>(i % 3);
    stat->m_Value = static_cast<float>(i % 2 ? -20 : 5);
  }
  for (int i = 0; i < 2; ++i) {
    SceneObject* gate = Instantiate("CloneGate");
    const float z = clones == CloneGates::BehindTheCamera ? -40.0f : 6.0f + 8.0f * i;
    gate->GetTransform().SetPosition(Vector3(i ? 2.5f : -2.5f, 0, z));
    auto* clone = gate->Get<RunnerGenerator::CloneGate>();
    // A gauge no run fills, so every frame stays alike (a copy would be a new object): one gate
    // stands empty, the other with its gauge most of the way up and its panel bulged.
    clone->m_GateDataList = {{1e6f, 1}};
    clone->m_FixedValue = clone->m_LerpValue = i ? 8.5e5f : 0.0f;
    if (clones == CloneGates::CamerasOff)
      for (auto& ref : clone->m_CameraList)
        if (Camera* c = ref.Get()) c->SetEnabled(false);
  }

  Random::Seed(7);
  const int bulletLayer = Layers::NameToLayer("Bullet");
  for (int i = 0; i < BULLETS; ++i) {
    SceneObject* bullet = SceneObject::Create("Bullet", &scene);
    bullet->SetLayer(bulletLayer);
    const Vector3 start(Random::Range(-4.2f, 4.2f), Random::Range(0.6f, 2.8f), -10.0f + 145.0f * i / BULLETS);
    bullet->GetTransform().SetPosition(start);
    bullet->AddComponent<::Bullet>()->m_Value = 1.0f;
    auto* renderer = bullet->AddComponent<MeshRenderer>();
    renderer->m_Mesh.m_Asset = "Bullet";
    renderer->m_Material = FindMaterial("Bullet");
    auto* body = bullet->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity(Vector3(0, 0, BULLET_SPEED));
    bullet->AddComponent<SphereCollider>()->SetRadius(0.1f);
    bullet->AddComponent<BenchBullet>()->m_Start = Vector3(start.x, start.y, -10.0f);
  }
}

void BM_GateLevelFrame(benchmark::State& state) {
  const auto clones = static_cast<CloneGates>(state.range(0));
  Log::SetLevel(LogLevel::Warning);
  Resources::SetRoot(ORVANE_ASSETS_DIR);
  Physics::ResetSettings();
  Physics::LoadSettings(std::filesystem::path(ORVANE_ASSETS_DIR) / "settings" / "Physics.json");
  Physics::SetSleepingEnabled(false);
  RegisterGameTypes();
  AssetDatabase::Get().EnsureLoaded();
  Runtime runtime;
  PhysicsWorld physics(&runtime);
  RenderSystem::Options options;
  options.m_VideoDriver = "offscreen";
  options.m_MaxFps = 0;
  options.m_VSync = false;
  std::string error;
  auto render = RenderSystem::CreateOffscreen(options, error);
  if (!render) return state.SkipWithError(("no OpenGL 3.3 context: " + error).c_str());
  runtime.AddSystem(render.get());
  BuildLevel(*runtime.Scenes().CreateScene("Gates"), clones);

  FrameLoop loop(runtime, {.m_FixedFrameTime = 1.0 / 60.0}, {.m_AfterFrame = [&] { render->Present(); }});
  // Settle: the first frames make the GL objects, the render textures and the glyphs of the
  // numbers the hits write.
  for (int i = 0; i < 300; ++i) loop.Step();
  double renderMs = 0.0, frameMs = 0.0;
  int frames = 0;
  const long long hitsBefore = BenchBullet::s_Hits;
  const AllocationCounter::Counts before = AllocationCounter::Now();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    loop.Step();
    frameMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    renderMs += render->LastFrameStats().m_CpuMilliseconds;
    ++frames;
  }
  const AllocationCounter::Counts allocations = AllocationCounter::Now() - before;
  const RenderStats& stats = render->LastFrameStats();
  state.counters["draw_calls"] = stats.m_DrawCalls;
  state.counters["camera_passes"] = stats.m_Cameras;
  state.counters["texture_passes"] = stats.m_TextureCameras;
  state.counters["texture_passes_saved"] = stats.m_TextureCamerasSkipped;
  state.counters["frame_ms"] = frames ? frameMs / frames : 0.0;
  state.counters["render_ms"] = frames ? renderMs / frames : 0.0;
  state.counters["hits_per_frame"] = frames ? static_cast<double>(BenchBullet::s_Hits - hitsBefore) / frames : 0.0;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations.m_Own) / frames : 0.0;
  state.counters["driver_allocs_per_frame"] = frames ? static_cast<double>(allocations.m_Driver) / frames : 0.0;
  if (const char* shot = std::getenv("ORVANE_BENCH_SCREENSHOT"); shot && clones == CloneGates::Drawing)
    render->SaveScreenshot(shot);
  runtime.Scenes().UnloadAll();
  runtime.RemoveSystem(render.get());
}
BENCHMARK(BM_GateLevelFrame)
    ->ArgName("clone_gates_drawing0_cameras_off1_behind2")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
