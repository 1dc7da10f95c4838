// A small windowed level for looking at the renderer and for the start-up and memory figures
// of bench_render: prints one line when the first frame has been presented.
//
//   render_demo [--offscreen] [--frames N] [--coins N] [--screenshot FILE] [--driver NAME]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/render/DemoLevel.h"
#include "engine/assets/JsonSceneSource.h"
#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/EventPump.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Application.h"
#include "engine/spline/RegisterSplineComponents.h"

using namespace Orvane;

int main(int argc, char** argv) {
  bool offscreen = false;
  int frames = 0, coins = 500;
  std::string screenshot, driver;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--offscreen")
      offscreen = true;
    else if (arg == "--frames" && hasValue)
      frames = std::atoi(argv[++i]);
    else if (arg == "--coins" && hasValue)
      coins = std::atoi(argv[++i]);
    else if (arg == "--screenshot" && hasValue)
      screenshot = argv[++i];
    else if (arg == "--driver" && hasValue)
      driver = argv[++i];
    else {
      std::fprintf(stderr,
                   "usage: render_demo [--offscreen] [--frames N] [--coins N] [--screenshot FILE] [--driver NAME]\n");
      return 2;
    }
  }
  Engine::Resources::SetRoot(ORVANE_ASSETS_DIR);
  Engine::RegisterRenderComponents();
  Engine::RegisterSplineComponents();
  Engine::Runtime runtime;
  Engine::InputSystem input;
  runtime.AddSystem(&input);

  Engine::RenderSystem::Options options;
  options.m_Title = "Orvane render demo";
  options.m_VideoDriver = driver;
  if (offscreen) options.m_MaxFps = 0;
  std::string error;
  auto render = offscreen ? Engine::RenderSystem::CreateOffscreen(options, error)
                          : Engine::RenderSystem::CreateWindowed(options, error);
  if (!render) {
    std::fprintf(stderr, "render_demo: %s\n", error.c_str());
    return 77;
  }
  runtime.AddSystem(render.get());
  Bench::BuildDemoLevel(*runtime.Scenes().CreateScene("Demo"), coins);

  // Offscreen runs (screenshots, benchmarks) advance by fixed steps so they repeat.
  Engine::FrameLoopSettings settings{.m_FixedFrameTime = offscreen ? 1.0 / 60.0 : 0.0, .m_MaxFrames = frames};
  Engine::EventPump pump(Engine::EventPump::Options{.m_PauseOnFocusLoss = !offscreen});
  bool screenshotFailed = false;
  Engine::FrameLoop loop(runtime, settings);
  Engine::FrameLoopHooks& hooks = loop.Hooks();
  hooks.m_PollEvents = [&] { pump.Poll(); };
  hooks.m_IsPaused = [&] { return pump.IsPaused(); };
  hooks.m_QuitRequested = [] { return Engine::Application::IsQuitRequested(); };
  hooks.m_AfterFrame = [&] {
    if (loop.Frames() == frames && !screenshot.empty()) screenshotFailed = !render->SaveScreenshot(screenshot);
    render->Present();
    if (loop.Frames() == 1) {
      std::printf("first frame presented\n");
      std::fflush(stdout);
    }
  };
  loop.Run();
  if (screenshotFailed) return 1;
  // VmHWM belongs to this program's own address space (unlike getrusage, which keeps the peak
  // of whatever ran before exec in the same process).
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) std::printf("peak resident memory %ld kB\n", std::atol(line.c_str() + 6));
  const Engine::RenderStats& stats = render->LastFrameStats();
  std::printf(
      "draw calls %d, batches %d, instances %d, culled %d, labels %d, particles %d, render cpu %.2f ms, prepare %.3f "
      "ms\n",
      stats.m_DrawCalls, stats.m_Batches, stats.m_Instances, stats.m_Culled, stats.m_TextLabels, stats.m_Particles,
      stats.m_CpuMilliseconds, stats.m_PrepareMilliseconds);
  return 0;
}
