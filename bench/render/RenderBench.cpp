// Renderer figures: draw calls and frame time against the number of instances of one mesh
// (draw calls must stay flat), against the number of shapes and materials of one look (merged
// into one draw), a whole demo level, the demo level at 1080 x 1920 at each quality level, the
// time from process start to the first presented frame, and the peak memory of a level in a
// window. Run under xvfb-run (or on a
// desktop) for the windowed figure; without a display it is skipped with a message.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/render/DemoLevel.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Resources.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"
#include "engine/spline/RegisterSplineComponents.h"

extern char** environ;

namespace {

using namespace Orvane;
using namespace Orvane::Engine;

std::unique_ptr<RenderSystem> MakeRenderer(benchmark::State& state, int width = 540, int height = 960) {
  Resources::SetRoot(ORVANE_ASSETS_DIR);
  RegisterRenderComponents();
  RegisterSplineComponents();
  // The project's folder holds game assets whose types this program does not register.
  Log::SetLevel(LogLevel::Off);
  AssetDatabase::Get().EnsureLoaded();
  Log::SetLevel(LogLevel::Info);
  RenderSystem::Options options;
  options.m_Width = width, options.m_Height = height;
  options.m_VideoDriver = "offscreen";
  options.m_MaxFps = 0;
  std::string error;
  auto render = RenderSystem::CreateOffscreen(options, error);
  if (!render) state.SkipWithError(("no OpenGL 3.3 context: " + error).c_str());
  return render;
}

void Report(benchmark::State& state, const RenderSystem& render, double renderMs, double prepareMs, int frames,
            const AllocationCounter::Counts& allocations) {
  const RenderStats& stats = render.LastFrameStats();
  state.counters["draw_calls"] = stats.m_DrawCalls;
  state.counters["state_changes"] = stats.m_StateChanges;
  // The engine's own heap allocations per frame, and the GL driver's (inside its calls) apart.
  state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocations.m_Own) / frames : 0.0;
  state.counters["driver_allocs_per_frame"] = frames > 0 ? static_cast<double>(allocations.m_Driver) / frames : 0.0;
  state.counters["batches"] = stats.m_Batches;
  state.counters["mesh_draw_calls"] = stats.m_MeshDrawCalls;
  state.counters["instances"] = stats.m_Instances;
  state.counters["render_ms"] = frames > 0 ? renderMs / frames : 0.0;
  state.counters["prepare_ms"] = frames > 0 ? prepareMs / frames : 0.0;
}

// `count` boxes of one mesh and one material in a grid facing the camera, all in view.
// A few frames to settle, then the timed ones with the renderer's own CPU figures.
void MeasureFrames(benchmark::State& state, Runtime& runtime, RenderSystem& render) {
  FrameLoop loop(runtime, {.m_FixedFrameTime = 1.0 / 60.0}, {.m_AfterFrame = [&] { render.Present(); }});
  for (int i = 0; i < 3; ++i) loop.Step();
  double renderMs = 0.0, prepareMs = 0.0;
  int frames = 0;
  const AllocationCounter::Counts before = AllocationCounter::Now();
  for (auto _ : state) {
    loop.Step();
    renderMs += render.LastFrameStats().m_CpuMilliseconds;
    prepareMs += render.LastFrameStats().m_PrepareMilliseconds;
    ++frames;
  }
  Report(state, render, renderMs, prepareMs, frames, AllocationCounter::Now() - before);
}

void BM_InstancesOfOneMesh(benchmark::State& state) {
  Runtime runtime;
  auto render = MakeRenderer(state);
  if (!render) return;
  runtime.AddSystem(render.get());
  Scene& scene = *runtime.Scenes().CreateScene("Grid");
  SceneObject* eye = SceneObject::Create("Camera", &scene);
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>();
  auto* material = dynamic_cast<Material*>(AssetDatabase::Get().Find("Coin"));
  const int count = static_cast<int>(state.range(0));
  const int side = static_cast<int>(std::ceil(std::sqrt(count)));
  const float spacing = 20.0f / side;
  for (int i = 0; i < count; ++i) {
    SceneObject* box = SceneObject::Create("Box", &scene);
    box->GetTransform().SetPosition(
        Vector3((i % side - side / 2) * spacing, (i / side - side / 2) * spacing * 1.7f, 30));
    box->GetTransform().SetLocalScale(Vector3(spacing * 0.6f));
    auto* renderer = box->AddComponent<MeshRenderer>();
    renderer->m_Material = material;
    // Per-instance tints keep them in one draw.
    renderer->SetColor("_BaseColor", Color((i % 7) / 7.0f, 0.5f, 1.0f));
  }
  MeasureFrames(state, runtime, *render);
}
BENCHMARK(BM_InstancesOfOneMesh)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// `count` shapes of three kinds (boxes, balls and cylinders of sizes all their own) under four
// materials that differ only in the values that travel per instance: one look, so one merged
// draw whatever their number, each in its own colour.
void BM_ShapesAndMaterialsOfOneLook(benchmark::State& state) {
  Runtime runtime;
  auto render = MakeRenderer(state);
  if (!render) return;
  runtime.AddSystem(render.get());
  Scene& scene = *runtime.Scenes().CreateScene("Shapes");
  SceneObject* eye = SceneObject::Create("Camera", &scene);
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>();
  std::vector<std::unique_ptr<Material>> materials;
  for (int m = 0; m < 4; ++m) {
    auto material = std::make_unique<Material>();
    material->SetColor("_BaseColor", Color(m / 4.0f, 0.6f, 1.0f - m / 4.0f));
    material->SetFloat("_Rim", 0.1f * m);
    material->SetFloat("_Emission", 0.05f * m);
    materials.push_back(std::move(material));
  }
  const int count = static_cast<int>(state.range(0));
  const int side = static_cast<int>(std::ceil(std::sqrt(count)));
  const float spacing = 20.0f / side;
  const PrimitiveType kinds[3] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder};
  for (int i = 0; i < count; ++i) {
    SceneObject* shape = SceneObject::Create("Shape", &scene);
    shape->GetTransform().SetPosition(
        Vector3((i % side - side / 2) * spacing, (i / side - side / 2) * spacing * 1.7f, 30));
    auto* renderer = shape->AddComponent<MeshRenderer>();
    renderer->m_Mesh.m_Primitive = kinds[i % 3];
    renderer->m_Mesh.m_Segments = 12;
    const float size = spacing * (0.3f + 0.4f * static_cast<float>(i % 11) / 11.0f);
    renderer->m_Mesh.m_Size = Vector3(size, size * 1.3f, size * 0.8f);
    renderer->m_Mesh.m_Radius = size * 0.5f;
    renderer->m_Mesh.m_Height = size;
    renderer->m_Material = materials[static_cast<size_t>(i % 4)].get();
  }
  MeasureFrames(state, runtime, *render);
}
BENCHMARK(BM_ShapesAndMaterialsOfOneLook)->Arg(60)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();

// The demo level (500 coins) at 1080 x 1920 at each quality level: the render step's time and
// the process's CPU time per frame (the software rasteriser's threads included), which a
// device with fewer cores pays in wall time.
void BM_DemoLevelAtQuality(benchmark::State& state) {
  Runtime runtime;
  auto render = MakeRenderer(state, 1080, 1920);
  if (!render) return;
  runtime.AddSystem(render.get());
  const auto level = static_cast<QualityLevel>(state.range(0));
  render->SetQuality(level, false);
  state.SetLabel(std::string(QualityName(level)));
  Bench::BuildDemoLevel(*runtime.Scenes().CreateScene("Demo"), 500);
  const auto cpu = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  };
  const double before = cpu();
  MeasureFrames(state, runtime, *render);
  // MeasureFrames draws three frames to settle before the timed ones.
  const double frames = static_cast<double>(state.iterations() + 3);
  state.counters["cpu_ms_per_frame"] = (cpu() - before) * 1000.0 / frames;
}
BENCHMARK(BM_DemoLevelAtQuality)
    ->ArgName("quality")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The demo level with `coins` coins, camera following the squad down the track.
void BM_DemoLevelFrame(benchmark::State& state) {
  Runtime runtime;
  auto render = MakeRenderer(state);
  if (!render) return;
  runtime.AddSystem(render.get());
  Bench::BuildDemoLevel(*runtime.Scenes().CreateScene("Demo"), static_cast<int>(state.range(0)));
  MeasureFrames(state, runtime, *render);
}
BENCHMARK(BM_DemoLevelFrame)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Child {
  pid_t pid = -1;
  int out = -1;
};

Child Spawn(std::vector<std::string> args) {
  int pipes[2];
  if (pipe(pipes) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipes[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipes[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Child child;
  if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) child.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(pipes[1]);
  child.out = pipes[0];
  return child;
}

// Reads the child's output until `line` appears (or, with an empty line, until it ends);
// returns what was read, empty when the line never came.
std::string ReadUntil(int fd, const std::string& line) {
  std::string seen;
  char buffer[256];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
    seen.append(buffer, static_cast<size_t>(n));
    if (!line.empty() && seen.find(line) != std::string::npos) return seen;
  }
  return line.empty() ? seen : std::string();
}

// From spawning the demo (offscreen, 500 coins) to its first presented frame: loading the
// program and its libraries, the GL context, shaders, the level's meshes and the first draw.
void BM_StartToFirstPresentedFrame(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Child child = Spawn({ORVANE_RENDER_DEMO, "--offscreen", "--frames", "2"});
    if (child.pid < 0) return state.SkipWithError("cannot start render_demo");
    const bool presented = !ReadUntil(child.out, "first frame presented").empty();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(child.out);
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (!presented) return state.SkipWithError("render_demo presented no frame (no OpenGL here?)");
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_StartToFirstPresentedFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Peak resident memory of the demo level (500 coins) over 120 frames, off-screen and in a
// window, as the demo itself reads it (VmHWM).
void BM_LevelPeakMemory(benchmark::State& state) {
  const bool windowed = state.range(0) == 1;
  const char* display = std::getenv("DISPLAY");
  if (windowed && !(display && *display))
    return state.SkipWithError("no display: run bench_render under xvfb-run for the windowed figure");
  for (auto _ : state) {
    std::vector<std::string> args = {ORVANE_RENDER_DEMO, "--frames", "120"};
    if (!windowed) args.push_back("--offscreen");
    Child child = Spawn(args);
    if (child.pid < 0) return state.SkipWithError("cannot start render_demo");
    const std::string output = ReadUntil(child.out, "");
    close(child.out);
    int status = 0;
    waitpid(child.pid, &status, 0);
    const size_t at = output.find("peak resident memory ");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos)
      return state.SkipWithError("render_demo failed");
    state.counters["peak_rss_MB"] = std::atof(output.c_str() + at + 21) / 1024.0;
  }
}
BENCHMARK(BM_LevelPeakMemory)->ArgName("windowed")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
