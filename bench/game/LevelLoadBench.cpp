// How long a level takes to load: its layout read and expanded into the level scene (the
// track measured, the groups checked against their templates, the platform section and the
// ending run laid out), then the scene built (every template instance made, its references
// resolved, its creation hooks run). The goal is under 30 ms a level, so a level change costs
// a frame or two on a phone. Each iteration loads and unloads every authored level and ten
// generated ones; the counters give the mean, the expansion alone, the slowest level (by its
// median) and the worst single load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/boot/GameBootstrap.h"
#include "game/core/EventManager.h"
#include "game/levels/LevelGenerator.h"
#include "game/levels/LevelSceneSource.h"

namespace {

using namespace Orvane;
using Clock = std::chrono::steady_clock;

Boot::GameBootstrap::Options Options() {
  Engine::Log::SetLevel(Engine::LogLevel::Warning);
  Boot::GameBootstrap::Options options;
  options.m_Assets = ORVANE_ASSETS_DIR;
  options.m_DataFolder = std::filesystem::temp_directory_path() / "orvane-bench-level-load";
  options.m_CheckDataFolder = false;
  options.m_Analytics = false;
  return options;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_LevelLoad(benchmark::State& state) {
  Boot::GameBootstrap game(Options());
  Engine::Runtime& runtime = game.GetRuntime();
  // The bus the level's components subscribe to, as the start-up scene holds it.
  Engine::SceneObject::Create("Bus", runtime.Scenes().CreateScene("Bus"))->AddComponent<Managers::EventManager>();
  auto* source = dynamic_cast<Levels::LevelSceneSource*>(runtime.Scenes().Source());
  if (!source) return state.SkipWithError("the game's scene source is not the level source");
  std::vector<std::string> levels(source->LayoutNames().begin(), source->LayoutNames().end());
  const size_t authored = levels.size();
  for (int64_t k = 1; k <= 10; ++k) levels.push_back(Levels::LevelGenerator::GeneratedName(k * 3));
  // One load of each first, so that the templates and assets they share are parsed.
  for (const std::string& level : levels) {
    Engine::Scene* scene = runtime.Scenes().LoadSceneNow(level);
    if (!scene) return state.SkipWithError(("cannot load " + level).c_str());
    runtime.Scenes().UnloadSceneNow(*scene);
  }

  double total = 0.0, expansion = 0.0, worst = 0.0;
  size_t loads = 0;
  std::vector<std::vector<double>> times(levels.size());
  for (auto _ : state) {
    double iteration = 0.0;
    for (size_t i = 0; i < levels.size(); ++i) {
      const Clock::time_point start = Clock::now();
      Engine::JsonOut expanded;
      std::string error;
      source->ExpandLevel(levels[i], expanded, error);
      const Clock::time_point expandedAt = Clock::now();
      Engine::Scene* scene = runtime.Scenes().LoadSceneNow(levels[i]);
      const Clock::time_point loaded = Clock::now();
      benchmark::DoNotOptimize(scene);
      // The load expands the layout again: the expansion alone is timed before it.
      const double load = Ms(loaded - expandedAt);
      iteration += load;
      expansion += Ms(expandedAt - start);
      worst = std::max(worst, load);
      times[i].push_back(load);
      ++loads;
      if (scene) runtime.Scenes().UnloadSceneNow(*scene);
    }
    state.SetIterationTime(iteration / 1000.0);
    total += iteration;
  }
  // The slowest level by its median load, so that one stalled load does not name it.
  double slowest = 0.0;
  std::string slowestName;
  for (size_t i = 0; i < levels.size(); ++i) {
    std::vector<double>& t = times[i];
    if (t.empty()) continue;
    std::nth_element(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(t.size() / 2), t.end());
    if (t[t.size() / 2] > slowest) slowest = t[t.size() / 2], slowestName = levels[i];
  }
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["authored"] = static_cast<double>(authored);
  state.counters["ms_per_level"] = total / static_cast<double>(loads);
  state.counters["ms_expansion_per_level"] = expansion / static_cast<double>(loads);
  state.counters["ms_slowest_level_median"] = slowest;
  state.counters["ms_worst_load"] = worst;
  state.SetLabel("slowest: " + slowestName);
}
BENCHMARK(BM_LevelLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
