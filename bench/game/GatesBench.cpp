// A level frame with 20 stat gates, 2 clone gates each drawing its camera's picture, and 200
// bullet-like bodies flying through the gates (each hit redraws a gate's number): draw calls,
// render passes and frame time with the clone gates' cameras drawing, with them switched off, and
// with the clone gates behind the main camera (their cameras then cost nothing), in one run;
// heap allocations per frame (the goal is none).
//
// ORVANE_BENCH_SCREENSHOT=FILE writes the last frame of the first case as a PNG.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/game/LevelBench.h"
#include "engine/assets/Template.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/IDamageable.h"
#include "game/track/gates/CloneGate.h"
#include "game/track/gates/GateDefault.h"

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

// Where the clone gates stand: in front of the camera, or behind it.
enum class CloneGates { Drawing = 0, CamerasOff = 1, BehindTheCamera = 2 };

void BuildLevel(Scene& scene, CloneGates clones) {
  Camera* camera = Bench::AddBackdrop(scene, {{0, 0, -20}, {0, 0, 80}, {0, 0, 180}}, Vector3(0, 7, -12), 16.0f);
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
  for (int i = 0; i < BULLETS; ++i) {
    const Vector3 start(Random::Range(-4.2f, 4.2f), Random::Range(0.6f, 2.8f), -10.0f + 145.0f * i / BULLETS);
    SceneObject* bullet = Bench::AddFlyingBullet(scene, start, BULLET_SPEED);
    bullet->AddComponent<BenchBullet>()->m_Start = Vector3(start.x, start.y, -10.0f);
  }
}

void BM_GateLevelFrame(benchmark::State& state) {
  const auto clones = static_cast<CloneGates>(state.range(0));
  Boot::GameBootstrap game(Bench::GameOptions());
  Runtime& runtime = game.GetRuntime();
  std::string error;
  auto render = Bench::OffscreenRender(error);
  if (!render) return state.SkipWithError(("no OpenGL 3.3 context: " + error).c_str());
  runtime.AddSystem(render.get());
  BuildLevel(*runtime.Scenes().CreateScene("Gates"), clones);

  FrameLoop loop(runtime, {.m_FixedFrameTime = 1.0 / 60.0}, {.m_AfterFrame = [&] { render->Present(); }});
  // Settle: the first frames make the GL objects, the render textures and the glyphs of the
  // numbers the hits write.
  for (int i = 0; i < 300; ++i) loop.Step();
  const long long hitsBefore = BenchBullet::s_Hits;
  Bench::FrameMeter meter;
  for (auto _ : state) meter.Step(loop, *render);
  meter.Report(state);
  const RenderStats& stats = render->LastFrameStats();
  state.counters["draw_calls"] = stats.m_DrawCalls;
  state.counters["camera_passes"] = stats.m_Cameras;
  state.counters["texture_passes"] = stats.m_TextureCameras;
  state.counters["texture_passes_saved"] = stats.m_TextureCamerasSkipped;
  state.counters["hits_per_frame"] =
      meter.Frames() ? static_cast<double>(BenchBullet::s_Hits - hitsBefore) / meter.Frames() : 0.0;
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
