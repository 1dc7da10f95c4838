// The game's own costs: an event trigger, and whole-process start-up time and peak memory.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/EventManager.h"

extern char** environ;

using namespace Orvane;

namespace {

struct Counter {
  int hits = 0;
  void On(const Managers::EventParams*) { ++hits; }
};

// One trigger with three listeners.
void BM_EventTriggerThreeListeners(benchmark::State& state) {
  Engine::Log::SetEchoToStderr(false);
  Engine::Runtime runtime;
  Engine::Scene* scene = runtime.Scenes().CreateScene("Bench");
  Engine::SceneObject::Create("Bus", scene)->AddComponent<Managers::EventManager>();
  Counter a, b, c;
  for (Counter* counter : {&a, &b, &c})
    Managers::EventManager::StartListening("OnCollectMoney", Managers::EventListener::Bind(counter, &Counter::On));
  const Managers::EventParams params{{"_amount", 5}, {"_isUIEffectActive", false}};
  const uint64_t before = Engine::AllocationCounter::Total();
  for (auto _ : state) Managers::EventManager::TriggerEvent("OnCollectMoney", params);
  state.counters["allocs_per_trigger"] =
      static_cast<double>(Engine::AllocationCounter::Total() - before) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(a.hits + b.hits + c.hits);
}
BENCHMARK(BM_EventTriggerThreeListeners);

std::string GameBinary() { return ORVANE_BINARY; }

// Spawns the game headless with `args`; `onLine` sees each line of its log as it comes.
int RunGame(const std::vector<std::string>& args, const std::function<bool(const std::string&)>& onLine,
            struct rusage* usage) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> argv;
  std::string binary = GameBinary();
  argv.push_back(binary.data());
  std::vector<std::string> copies = args;
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    return -1;
  }
  FILE* log = fdopen(pipeFds[0], "r");
  char line[4096];
  bool done = false;
  while (fgets(line, sizeof line, log))
    if (!done && onLine && onLine(line)) done = true;
  fclose(log);
  int status = 0;
  wait4(pid, &status, 0, usage);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Process start to the first level-loop state, headless.
void BM_StartupToFirstLevelState(benchmark::State& state) {
  const std::string data = std::filesystem::temp_directory_path() / "orvane-bench-startup";
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    const auto start = std::chrono::steady_clock::now();
    double seconds = 0.0;
    RunGame(
        {"--headless", "--data-dir", data, "--log-level", "debug", "--frames", "20"},
        [&](const std::string& line) {
          if (line.rfind("event LevelClearStart", 0) != 0) return false;
          seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
          return true;
        },
        nullptr);
    state.SetIterationTime(seconds);
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartupToFirstLevelState)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Peak memory of the three-level headless run with the bot.
void BM_ThreeLevelRunPeakMemory(benchmark::State& state) {
  const std::string data = std::filesystem::temp_directory_path() / "orvane-bench-memory";
  long peakKb = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    struct rusage usage {};
    RunGame({"--headless", "--data-dir", data, "--autoplay", "--levels", "3"}, nullptr, &usage);
    peakKb = usage.ru_maxrss;
  }
  state.counters["peak_rss_MiB"] = static_cast<double>(peakKb) / 1024.0;
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_ThreeLevelRunPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
