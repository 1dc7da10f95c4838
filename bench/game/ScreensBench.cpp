// Figures of the game's interface scene (assets/scenes/UIScene.json) as play shows it: the
// in-play screen (level, progress bar, coin counter counting up every frame, a coin burst
// flying to it), the joystick layer and the ads strip; then the level-complete screen with its
// coins flying and its counter counting up. The interface's CPU time per frame headless (the
// frame and the overlay's quads), its draw calls off screen, and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/AllocationCounter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiRegistry.h"
#include "game/boot/GameBootstrap.h"
#include "game/core/EventManager.h"
#include "game/data/PlayerData.h"
#include "game/ui/CompletedScreen.h"
#include "game/ui/GameScreen.h"
#include "game/ui/RewardAnimator.h"

namespace {

using namespace Orvane;
using namespace Orvane::Engine;

struct Screens {
  Screens() : game(Options()), runtime(game.GetRuntime()) { Screen::Set(540, 960, 160.0f); }
  // The shipped assets, a data folder of its own and no reports.
  static Boot::GameBootstrap::Options Options() {
    return Boot::GameBootstrap::Options::ThrowAway(ORVANE_ASSETS_DIR, "orvane-bench-screens");
  }
  bool Load() {
    // The event bus the screens listen on, as the start-up scene has it.
    SceneObject::Create("Bus", runtime.Scenes().CreateScene("Bus"))->AddComponent<Managers::EventManager>();
    Scene* scene = runtime.Scenes().LoadSceneNow("UIScene");
    player = Data::Local::PlayerData::Instance();
    if (!scene || !player) return false;
    burst = scene->Find("GameScreen/Content/MoneyBurst")->Get<UiParticles>();
    return burst != nullptr;
  }
  // The in-play screens shown, as the level loop's "PlayStart" does.
  void ShowPlay(FrameLoop& loop) {
    loop.Step();
    UI::GameScreen::Instance()->Show();
  }
  // A coin a frame into the level's purse (the counter follows) and the burst kept going.
  void StepPlay(FrameLoop& loop) {
    ++player->m_Data.m_InGameCurrencies.m_Coin.m_Value;
    if (!burst->IsPlaying()) burst->Play();
    loop.Step();
  }

  Boot::GameBootstrap game;
  Runtime& runtime;
  Data::Local::PlayerData* player = nullptr;
  UiParticles* burst = nullptr;
};

void Submit() {
  Overlay& overlay = Overlay::Current();
  overlay.Clear();
  UiRegistry::Current().Renderer().Submit(overlay);
}

void BM_InPlayScreensCpu(benchmark::State& state) {
  Screens screens;
  if (!screens.Load()) return state.SkipWithError("cannot load UIScene");
  FrameLoop loop(screens.runtime, {.m_FixedFrameTime = 1.0 / 60.0});
  screens.ShowPlay(loop);
  // Glyphs, the atlas and every kept list reach their size in the first frames.
  for (int i = 0; i < 120; ++i) screens.StepPlay(loop), Submit();
  const AllocationCounter::Counts before = AllocationCounter::Now();
  int frames = 0;
  for (auto _ : state) {
    screens.StepPlay(loop);
    Submit();
    ++frames;
  }
  const AllocationCounter::Counts spent = AllocationCounter::Now() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(spent.m_Own) / frames : 0.0;
  state.counters["quads"] = static_cast<double>(Overlay::Current().QuadCount());
}
BENCHMARK(BM_InPlayScreensCpu)->Unit(benchmark::kMicrosecond);

void BM_InPlayScreensDrawn(benchmark::State& state) {
  Screens screens;
  RenderSystem::Options options;
  options.m_VideoDriver = "offscreen";
  options.m_MaxFps = 0;
  options.m_ShaderFolder = std::filesystem::path(ORVANE_ASSETS_DIR) / "shaders";
  std::string error;
  auto render = RenderSystem::CreateOffscreen(options, error);
  if (!render) return state.SkipWithError(("no OpenGL 3.3 context: " + error).c_str());
  screens.runtime.AddSystem(render.get());
  if (!screens.Load()) return state.SkipWithError("cannot load UIScene");
  FrameLoop loop(screens.runtime, {.m_FixedFrameTime = 1.0 / 60.0}, {.m_AfterFrame = [&] { render->Present(); }});
  screens.ShowPlay(loop);
  for (int i = 0; i < 120; ++i) screens.StepPlay(loop);
  const AllocationCounter::Counts before = AllocationCounter::Now();
  double overlayMs = 0.0;
  int frames = 0, maxCalls = 0;
  for (auto _ : state) {
    screens.StepPlay(loop);
    const RenderStats& stats = render->LastFrameStats();
    overlayMs += stats.m_OverlayMilliseconds;
    maxCalls = std::max(maxCalls, stats.m_OverlayDrawCalls);
    ++frames;
  }
  const AllocationCounter::Counts spent = AllocationCounter::Now() - before;
  const RenderStats& stats = render->LastFrameStats();
  state.counters["ui_draw_calls"] = stats.m_OverlayDrawCalls;
  state.counters["ui_draw_calls_max"] = maxCalls;
  state.counters["ui_quads"] = stats.m_OverlayQuads;
  state.counters["ui_submit_ms"] = frames ? overlayMs / frames : 0.0;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(spent.m_Own) / frames : 0.0;
}
BENCHMARK(BM_InPlayScreensDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

// The level-complete screen over and over: coins fly to the counter, which counts up; each run
// starts the next as the last icon arrives.
void BM_LevelCompleteRewardCpu(benchmark::State& state) {
  Screens screens;
  if (!screens.Load()) return state.SkipWithError("cannot load UIScene");
  FrameLoop loop(screens.runtime, {.m_FixedFrameTime = 1.0 / 60.0});
  loop.Step();
  screens.player->m_Data.m_InGameCurrencies.m_Coin.m_Value = 1234;
  UI::CompletedScreen* screen = UI::CompletedScreen::Instance();
  screen->Show();
  auto* animator = screen->m_RewardAnimator.Get();
  const auto again = [&] {
    if (!animator->IsRunning()) screen->StartRewardAndWait();
  };
  for (int i = 0; i < 240; ++i) again(), loop.Step(), Submit();
  const AllocationCounter::Counts before = AllocationCounter::Now();
  int frames = 0;
  for (auto _ : state) {
    again();
    loop.Step();
    Submit();
    ++frames;
  }
  const AllocationCounter::Counts spent = AllocationCounter::Now() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(spent.m_Own) / frames : 0.0;
  state.counters["flying_coins"] = static_cast<double>(animator->ActiveFlights());
}
BENCHMARK(BM_LevelCompleteRewardCpu)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
