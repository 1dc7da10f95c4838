// A gun-platform section in play: a minion shot at a steady rate throws clone minions from a
// pool of 150, which roll, hop, walk up to the gun platform and push it (each one riding on it
// while it pushes, then fainting until the pool hands it out again), 300 bullet-like bodies fly
// through the section over the reward slots, and 50 of the game's coins spin in their way. Frame time (and
// the render's share) with the bullets and without them, in one run; heap allocations per
// frame once the pools are warm (the goal is none).
//
// ORVANE_BENCH_SCREENSHOT=FILE writes the last frame of the first case as a PNG.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/game/LevelBench.h"
#include "engine/assets/Json.h"
#include "engine/assets/ObjectTreeBuilder.h"
#include "engine/assets/Template.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Layers.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/shooting/Bullet.h"
#include "game/track/minions/CloneMinion.h"
#include "game/track/minions/Minion.h"
#include "game/track/platform/GunPlatform.h"

namespace {

using namespace Orvane;
using namespace Orvane::Engine;

constexpr int CLONES = 150;
constexpr int BULLETS = 300;
constexpr int COINS = 50;
constexpr float BULLET_SPEED = 30.0f;
// Bullets fly over the section from the first line to the second, then start again.
constexpr float FLIGHT_START = 4.0f;
constexpr float FLIGHT_END = 64.0f;
// One hit (two clones) every this many frames: the pool's 150 go round in fifteen seconds,
// the time a clone takes to roll, hop, walk up (about eight seconds), push and lie fainted for
// a while.
constexpr int FRAMES_PER_HIT = 12;

// A bullet's flight in miniature, as in the gates benchmark: it starts again from its line
// once past the section, so every frame is like the one before.
class BenchBullet : public Component {
 public:
  float m_StartZ = FLIGHT_START;
  void OnFixedStep() override {
    const Vector3 p = GetTransform().Position();
    if (p.z > FLIGHT_END) GetTransform().SetPosition(Vector3(p.x, p.y, m_StartZ));
  }
};

// Shoots the minion every FRAMES_PER_HIT frames, from behind.
class BenchGunner : public Component {
 public:
  Ref<RunnerGenerator::Minion> m_Minion;
  Ref<::Bullet> m_Bullet;
  int m_Frame = 0;
  void OnFrame() override {
    if (++m_Frame % FRAMES_PER_HIT) return;
    if (RunnerGenerator::Minion* minion = m_Minion.Get())
      minion->Damage(m_Bullet.Get(), minion->GetTransform().Position() - Vector3(0.0f, 0.0f, 3.0f));
  }
};

// The section as a level writes it: the clones' pool, the minion 60 units before the platform
// (so that most clones are on their way at any time) and the platform on its pad before a row
// of slots, in an area whose health no run spends (the platform creeps on, so the pushes never
// end by reaching the last slot). The minion never evolves, and its pushes are short: with a
// platform that stays put, long pushes would line the clones up all the way back to the
// minion.
constexpr const char* SECTION = R"([
  {"name": "Clone Pool", "components": [{"type": "Pooler", "m_Pools": [
    {"m_ObjectToPool": {"template": "CloneMinion"}, "m_PoolSize": 150}]}]},
  {"template": "Minion", "name": "Minion", "transform": {"position": [0, 0, -30]}, "overrides": {"Minion": {"m_MinionDataList": [
    {"m_Color": "#4CD964", "m_Scale": [1, 1, 1], "m_TriggerValue": 1000000, "m_CloneCount": 2, "m_PushPower": 1,
     "m_PushValue": 1}]}}},
  {"name": "Section", "transform": {"position": [0, 0, 30]}, "components": [{"type": "SimulationArea",
      "m_GunPlatform": {"ref": "Section/GunPlatform", "component": "GunPlatform"},
      "m_PlatformContainer": {"ref": "Section/Platforms"}, "m_CustomizeHealth": true, "m_PerHealth": 1000000,
      "m_DistanceBetweenPlatforms": 3}],
    "children": [{"template": "GunPlatform", "name": "GunPlatform"},
                 {"name": "Platforms", "children": [
                   {"template": "PlatformStart", "name": "Start"},
                   {"template": "SlotDamage", "name": "Slot 1", "transform": {"position": [0, 0, 3]}},
                   {"template": "SlotDoubleShot", "name": "Slot 2", "transform": {"position": [0, 0, 6]}},
                   {"template": "SlotFireRate", "name": "Slot 3", "transform": {"position": [0, 0, 9]}},
                   {"template": "SlotPierce", "name": "Slot 4", "transform": {"position": [0, 0, 12]}},
                   {"template": "SlotRange", "name": "Slot 5", "transform": {"position": [0, 0, 15]}},
                   {"template": "SlotTripleShot", "name": "Slot 6", "transform": {"position": [0, 0, 18]}}]}]}
])";

bool BuildSection(Scene& scene, bool bullets, std::string& error) {
  Bench::AddBackdrop(scene, {{0, 0, -50}, {0, 0, 30}, {0, 0, 110}}, Vector3(0, 20, -40), 22.0f)->m_Far = 300.0f;

  auto doc = JsonDocument::Parse(SECTION, &error);
  if (!doc) return false;
  LoadIssues issues;
  ObjectTreeBuilder builder(scene, issues, "bench.json");
  for (size_t i = 0; i < doc->Root().Size(); ++i) builder.Build(doc->Root()[i], nullptr);
  if (!builder.Finish()) {
    error = issues.Summary();
    return false;
  }
  builder.RunHooks();

  Random::Seed(7);
  // The game's coins, spinning, in the bullets' way (a bullet-like body does not stop at them).
  for (int i = 0; i < COINS; ++i)
    Instantiate("Coin")->GetTransform().SetPosition(Vector3(-3.5f + 1.75f * (i % 5), 0.0f, 8.0f + 5.5f * (i / 5)));

  SceneObject* gunner = SceneObject::Create("Gunner", &scene);
  auto* shot = gunner->AddComponent<::Bullet>();
  shot->m_Value = 1.0f;
  auto* gun = gunner->AddComponent<BenchGunner>();
  gun->m_Bullet = shot;
  gun->m_Minion = scene.Find("Minion")->Get<RunnerGenerator::Minion>();
  if (!bullets) return true;
  for (int i = 0; i < BULLETS; ++i) {
    const Vector3 start(Random::Range(-4.2f, 4.2f), Random::Range(0.6f, 2.8f),
                        FLIGHT_START + (FLIGHT_END - FLIGHT_START) * i / BULLETS);
    Bench::AddFlyingBullet(scene, start, BULLET_SPEED)->AddComponent<BenchBullet>();
  }
  return true;
}

void BM_PlatformSectionFrame(benchmark::State& state) {
  const bool bullets = state.range(0) == 0;
  Boot::GameBootstrap game(Bench::GameOptions());
  Runtime& runtime = game.GetRuntime();
  std::string error;
  auto render = Bench::OffscreenRender(error);
  if (!render) return state.SkipWithError(("no OpenGL 3.3 context: " + error).c_str());
  runtime.AddSystem(render.get());
  Scene& scene = *runtime.Scenes().CreateScene("Section");
  if (!BuildSection(scene, bullets, error)) return state.SkipWithError(("the section does not load: " + error).c_str());

  FrameLoop loop(runtime, {.m_FixedFrameTime = 1.0 / 60.0}, {.m_AfterFrame = [&] { render->Present(); }});
  // Warm: the pool goes round once (every clone handed out, most of them on their way), the GL
  // objects and the glyphs of the pop-ups are made.
  for (int i = 0; i < CLONES / 2 * FRAMES_PER_HIT + 120; ++i) loop.Step();
  std::vector<RunnerGenerator::CloneMinion*> clones;
  for (const auto& root : scene.Roots()) root->FindAllInChildren<RunnerGenerator::CloneMinion>(clones, true);
  const auto* platform = scene.Find("Section/GunPlatform")->Get<RunnerGenerator::GunPlatform>();
  double pushing = 0.0, walking = 0.0;
  Bench::FrameMeter meter;
  for (auto _ : state) {
    meter.Step(loop, *render);
    state.PauseTiming();
    pushing += platform->ActivePushes();
    for (const RunnerGenerator::CloneMinion* clone : clones) walking += clone->m_CanMove;
    state.ResumeTiming();
  }
  meter.Report(state);
  const double frames = meter.Frames() ? meter.Frames() : 1.0;
  state.counters["clones"] = static_cast<double>(clones.size());
  state.counters["pushing"] = pushing / frames;
  state.counters["walking"] = walking / frames;
  state.counters["draw_calls"] = render->LastFrameStats().m_DrawCalls;
  if (const char* shot = std::getenv("ORVANE_BENCH_SCREENSHOT"); shot && bullets) render->SaveScreenshot(shot);
  runtime.Scenes().UnloadAll();
  runtime.RemoveSystem(render.get());
}
BENCHMARK(BM_PlatformSectionFrame)
    ->ArgName("bullets0_none1")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
