// Interface figures for an in-play interface (a top bar with the level, a progress bar and a
// coin counter, two panels laid out by a group, a burst of 30 coin particles flying to the
// counter, the counter's number changing every frame): the interface's CPU time per frame
// headless (layout, particles, texts and the overlay's quads), its draw calls off screen, and
// heap allocations per steady frame in both.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/assets/JsonSceneSource.h"
#include "engine/assets/Resources.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiRegistry.h"
#include "engine/ui/UiText.h"

namespace {

using namespace Orvane::Engine;

// The in-play scene with its counter and burst found; each Step() counts the coins up and
// keeps the burst going before running a frame.
struct InPlay {
  // Before the runtime and the scene source: both read the resource folder when made.
  struct Setup {
    Setup() {
      Resources::SetRoot(std::filesystem::path(ORVANE_FIXTURES_DIR) / "ui");
      RegisterRenderComponents();
      RegisterUiComponents();
    }
  };
  InPlay() {
    runtime.Scenes().SetSource(&source);
    UiRegistry::Current().Sprites().SetFolder(std::filesystem::path(ORVANE_ASSETS_DIR) / "sprites");
    Screen::Set(540, 960, 160.0f);
  }
  bool Load() {
    Scene* scene = runtime.Scenes().LoadSceneNow("UiInPlay");
    if (!scene) return false;
    counter = scene->Find("Canvas/Top/Coins/CoinText")->Get<UiText>();
    burst = scene->Find("Canvas/Burst")->Get<UiParticles>();
    return counter && burst;
  }
  void Step(FrameLoop& loop) {
    counter->SetNumber(++coins);
    if (!burst->IsPlaying()) burst->Play();
    loop.Step();
  }

  Setup setup;
  Runtime runtime;
  JsonSceneSource source;
  UiText* counter = nullptr;
  UiParticles* burst = nullptr;
  int64_t coins = 0;
};

// Headless: the frame (layout after OnAfterFrame, the particles, the counter) plus the
// submission a renderer would ask for, timed together.
void BM_InPlayInterfaceCpu(benchmark::State& state) {
  InPlay play;
  if (!play.Load()) return state.SkipWithError("cannot load UiInPlay");
  FrameLoop loop(play.runtime, {.m_FixedFrameTime = 1.0 / 60.0});
  Overlay& overlay = Overlay::Current();
  const auto submit = [&] {
    overlay.Clear();
    UiRegistry::Current().Renderer().Submit(overlay);
  };
  // Glyphs, the atlas and every kept list reach their size in the first frames.
  for (int i = 0; i < 120; ++i) play.Step(loop), submit();
  const AllocationCounter::Counts before = AllocationCounter::Now();
  int frames = 0;
  for (auto _ : state) {
    play.Step(loop);
    submit();
    ++frames;
  }
  const AllocationCounter::Counts spent = AllocationCounter::Now() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(spent.m_Own) / frames : 0.0;
  state.counters["quads"] = static_cast<double>(overlay.QuadCount());
  state.counters["batches"] = static_cast<double>(overlay.Batches().size());
}
BENCHMARK(BM_InPlayInterfaceCpu)->Unit(benchmark::kMicrosecond);

// Off screen at 540 x 960: the interface's draw calls, its share of the render step, and the
// allocations of a steady frame (the engine's own; the GL driver's apart).
void BM_InPlayInterfaceDrawn(benchmark::State& state) {
  InPlay play;
  RenderSystem::Options options;
  options.m_VideoDriver = "offscreen";
  options.m_MaxFps = 0;
  options.m_ShaderFolder = std::filesystem::path(ORVANE_ASSETS_DIR) / "shaders";
  std::string error;
  auto render = RenderSystem::CreateOffscreen(options, error);
  if (!render) return state.SkipWithError(("no OpenGL 3.3 context: " + error).c_str());
  play.runtime.AddSystem(render.get());
  if (!play.Load()) return state.SkipWithError("cannot load UiInPlay");
  FrameLoop loop(play.runtime, {.m_FixedFrameTime = 1.0 / 60.0}, {.m_AfterFrame = [&] { render->Present(); }});
  for (int i = 0; i < 120; ++i) play.Step(loop);
  const AllocationCounter::Counts before = AllocationCounter::Now();
  double overlayMs = 0.0, renderMs = 0.0;
  int frames = 0, maxCalls = 0;
  for (auto _ : state) {
    play.Step(loop);
    const RenderStats& stats = render->LastFrameStats();
    overlayMs += stats.m_OverlayMilliseconds;
    renderMs += stats.m_CpuMilliseconds;
    maxCalls = std::max(maxCalls, stats.m_OverlayDrawCalls);
    ++frames;
  }
  const AllocationCounter::Counts spent = AllocationCounter::Now() - before;
  const RenderStats& stats = render->LastFrameStats();
  state.counters["ui_draw_calls"] = stats.m_OverlayDrawCalls;
  state.counters["ui_draw_calls_max"] = maxCalls;
  state.counters["draw_calls"] = stats.m_DrawCalls;
  state.counters["ui_quads"] = stats.m_OverlayQuads;
  state.counters["ui_submit_ms"] = frames ? overlayMs / frames : 0.0;
  state.counters["render_ms"] = frames ? renderMs / frames : 0.0;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(spent.m_Own) / frames : 0.0;
  state.counters["driver_allocs_per_frame"] = frames ? static_cast<double>(spent.m_Driver) / frames : 0.0;
}
BENCHMARK(BM_InPlayInterfaceDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
