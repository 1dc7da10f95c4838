// The game's own costs: an event trigger, and whole-process start-up time and peak memory; the
// campaign played by the bot with its report, against the clock.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/boot/GameBootstrap.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"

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
  Boot::GameBootstrap game(Boot::GameBootstrap::Options::ThrowAway(ORVANE_ASSETS_DIR, "orvane-bench-game"));
  Engine::Scene* scene = game.GetRuntime().Scenes().CreateScene("Bench");
  Engine::SceneObject::Create("Bus", scene)->AddComponent<Managers::EventManager>();
  Counter a, b, c;
  for (Counter* counter : {&a, &b, &c})
    Managers::EventManager::StartListening(Managers::Events::OnCollectMoney,
                                           Managers::EventListener::Bind(counter, &Counter::On));
  const Managers::EventParams params{{Managers::EventKeys::Amount, 5}, {Managers::EventKeys::IsUIEffectActive, false}};
  const uint64_t before = Engine::AllocationCounter::Total();
  for (auto _ : state) Managers::EventManager::TriggerEvent(Managers::Events::OnCollectMoney, params);
  state.counters["allocs_per_trigger"] =
      static_cast<double>(Engine::AllocationCounter::Total() - before) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(a.hits + b.hits + c.hits);
}
BENCHMARK(BM_EventTriggerThreeListeners);

std::string GameBinary() { return ORVANE_BINARY; }

// Spawns the game headless with `args` (and `env`, "NAME=value", on top of this process's
// environment); `onLine` sees each line of its log as it comes.
int RunGame(const std::vector<std::string>& args, const std::function<bool(const std::string&)>& onLine,
            struct rusage* usage, const std::vector<std::string>& env = {}) {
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
  std::vector<std::string> envCopies = env;
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  for (auto& e : envCopies) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid;
  const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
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

// A number of the game's --stats file, or -1.
double StatsFigure(const std::string& path, const std::string& key) {
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = text.find("\"" + key + "\":");
  return at == std::string::npos ? -1.0 : std::atof(text.c_str() + at + key.size() + 3);
}

// Peak memory of the three-level headless run with the bot, and its heap allocations per
// steady frame (from --stats; the goal is none).
void BM_ThreeLevelRunPeakMemory(benchmark::State& state) {
  const std::string data = std::filesystem::temp_directory_path() / "orvane-bench-memory";
  const std::string stats = data + "-stats.json";
  long peakKb = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    struct rusage usage {};
    RunGame({"--headless", "--data-dir", data, "--autoplay", "--levels", "3", "--stats", stats}, nullptr, &usage);
    peakKb = usage.ru_maxrss;
  }
  state.counters["peak_rss_MiB"] = static_cast<double>(peakKb) / 1024.0;
  state.counters["allocs_per_steady_frame"] = StatsFigure(stats, "heap_allocations_per_steady_frame");
  std::filesystem::remove_all(data);
  std::filesystem::remove(stats);
}
BENCHMARK(BM_ThreeLevelRunPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first level's frame time (the steady frames' median, as --stats measures it) with the
// sound device mixing every sound of the level, and with the player's sound switched off (the
// same device, mixing silence): the audio thread never holds the game up, so the two are within
// noise. The device is SDL's disk driver writing to /dev/null at ten times the real pace, which
// the game keeps. Also the steady frames' heap allocations, the game's and the audio thread's.
void BM_LevelFrameTimeWithSound(benchmark::State& state) {
  const bool soundOn = state.range(0) != 0;
  const std::string data = std::filesystem::temp_directory_path() / "orvane-bench-sound";
  const std::string stats = data + "-stats.json";
  const std::vector<std::string> env = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=/dev/null", "SDL_DISKAUDIODELAY=1"};
  double p99 = 0.0;
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    if (!soundOn) std::ofstream(data + "/data.json") << R"({"m_Settings": {"m_IsSoundOn": false}})";
    RunGame(
        {"--headless", "--data-dir", data, "--autoplay", "--levels", "1", "--fixed-dt", "0.0166667", "--stats", stats},
        nullptr, nullptr, env);
    state.SetIterationTime(StatsFigure(stats, "p50") / 1000.0);
    p99 = StatsFigure(stats, "p99");
  }
  state.counters["frame_ms_p99"] = p99;
  state.counters["allocs_per_steady_frame"] = StatsFigure(stats, "heap_allocations_per_steady_frame");
  state.counters["audio_thread_allocs_per_steady_frame"] =
      StatsFigure(stats, "other_thread_heap_allocations_per_steady_frame");
  std::filesystem::remove_all(data);
  std::filesystem::remove(stats);
}
BENCHMARK(BM_LevelFrameTimeWithSound)
    ->ArgName("sound")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3);

// The campaign's first thirty levels played headless by the bot from a new save, with the
// balancing report, on one core: game seconds played against wall seconds (the goal is at least
// 300 times the real time) and the peak memory. The game and this program share the one core.
void BM_CampaignWithReport(benchmark::State& state) {
  const std::string data = std::filesystem::temp_directory_path() / "orvane-bench-campaign";
  const std::string report = data + "-report";
  constexpr double FRAME = 1.0 / 60.0;
  cpu_set_t before, one;
  sched_getaffinity(0, sizeof before, &before);
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &before)) {
      CPU_SET(cpu, &one);
      break;
    }
  sched_setaffinity(0, sizeof one, &one);
  double gameSeconds = 0.0, wallSeconds = 0.0;
  long peakKb = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    struct rusage usage {};
    long long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    RunGame(
        {"--headless", "--data-dir", data, "--autoplay", "--seed", "1", "--levels", "30", "--fixed-dt", "0.0166667",
         "--log-level", "info", "--report", report},
        [&](const std::string& line) {
          const size_t at = line.find("End state hash ");
          if (at != std::string::npos) std::sscanf(line.c_str() + at, "End state hash %*s after %lld frames", &frames);
          return false;
        },
        &usage);
    wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds = static_cast<double>(frames) * FRAME;
    peakKb = usage.ru_maxrss;
    state.SetIterationTime(wallSeconds);
  }
  sched_setaffinity(0, sizeof before, &before);
  state.counters["game_s"] = gameSeconds;
  state.counters["wall_s"] = wallSeconds;
  state.counters["x_real_time"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
  state.counters["peak_rss_MiB"] = static_cast<double>(peakKb) / 1024.0;
  std::filesystem::remove_all(data);
  std::filesystem::remove_all(report);
}
BENCHMARK(BM_CampaignWithReport)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
