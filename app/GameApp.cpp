#include "app/GameApp.h"

#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/RunStats.h"
#include "app/TapThrough.h"
#include "app/Trace.h"
#include "engine/assets/JsonSceneSource.h"
#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/EventPump.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/PersistentData.h"
#include "engine/services/RemoteConfig.h"
#include "game/GameTypes.h"
#include "game/core/EventManager.h"
#include "game/flow/GameManager.h"

#ifndef ORVANE_DEFAULT_ASSETS_DIR
#define ORVANE_DEFAULT_ASSETS_DIR ""
#endif

namespace Orvane::App {

using namespace Orvane::Engine;

namespace {

// Only async-signal-safe work here: one lock-free atomic store.
void OnSignal(int) { Application::RequestQuitFromSignal(); }

std::filesystem::path FindAssets(const Options& options) {
  if (!options.assetsDir.empty()) return options.assetsDir;
  if (const char* env = std::getenv("ORVANE_ASSETS"); env && *env) return env;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (const auto& candidate :
         {exe.parent_path() / "assets", exe.parent_path() / ".." / "share" / "orvane" / "assets"})
      if (std::filesystem::is_directory(candidate / "scenes", ec)) return candidate;
  }
  return ORVANE_DEFAULT_ASSETS_DIR;
}

// Milliseconds since this process started (from the kernel's start time of the process).
long ProcessMilliseconds() {
  std::FILE* stat = std::fopen("/proc/self/stat", "r");
  if (!stat) return -1;
  unsigned long long start = 0;
  // Field 22 is the start time in clock ticks since boot; the command name may hold spaces,
  // so the fields are counted from its closing parenthesis.
  char buffer[1024];
  const size_t n = std::fread(buffer, 1, sizeof buffer - 1, stat);
  std::fclose(stat);
  buffer[n] = 0;
  const char* p = std::strrchr(buffer, ')');
  for (int field = 2; p && field < 22; ++field) p = std::strchr(p + 1, ' ');
  if (!p || std::sscanf(p + 1, "%llu", &start) != 1) return -1;
  double uptime = 0.0;
  if (std::FILE* up = std::fopen("/proc/uptime", "r")) {
    if (std::fscanf(up, "%lf", &uptime) != 1) uptime = 0.0;
    std::fclose(up);
  }
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  return static_cast<long>((uptime - static_cast<double>(start) / ticks) * 1000.0);
}

int Fatal(const std::string& reason) {
  std::fprintf(stderr, "orvane: %s\n", reason.c_str());
  return 1;
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// Ends the run after a number of levels: each completed level (its next-level stage) and each
// failed one counts.
class LevelCounter {
 public:
  explicit LevelCounter(int limit) : m_Limit(limit) {}
  void Attach() {
    if (m_Limit <= 0) return;
    for (const char* event : {"NextLevelEnd", "LevelFailEnd"})
      Managers::EventManager::StartListening(
          event, Managers::EventListener::Make(this, 1, [this](const Managers::EventParams*) {
            if (++m_Ended >= m_Limit) Application::RequestQuit();
          }));
  }

 private:
  int m_Limit;
  int m_Ended = 0;
};

}  // namespace

int RunGame(const Options& options) {
  LogLevel level = LogLevel::Info;
  Log::ParseLevel(options.logLevel, level);
  Log::SetLevel(level);
  Random::Seed(options.seed);
  Application::Reset();
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  const std::filesystem::path assets = FindAssets(options);
  std::error_code ec;
  if (assets.empty() || !std::filesystem::is_directory(assets / "scenes", ec))
    return Fatal("assets folder not found (" + (assets.empty() ? std::string("none given") : assets.string()) +
                 "); pass --assets DIR");
  Resources::SetRoot(assets);

  PersistentData::SetFolder(options.dataDir.empty() ? PersistentData::DefaultFolder()
                                                    : std::filesystem::path(options.dataDir));
  std::string error;
  // A folder that cannot be made or written is said now and at quit (and in the exit code);
  // the game still plays.
  PersistentData::CheckWritable();
  if (!options.remoteConfig.empty()) RemoteConfig::LoadFile(options.remoteConfig);

  bool headless = options.headless;
  if (!headless && !HasDisplay()) {
    Log::Info("No display found: running headless");
    headless = true;
  }

  // Layer names come first: scenes name the layers of their objects.
  Physics::LoadSettings(assets / "settings" / "Physics.json");
  // Reports during play find their file ready.
  Analytics::Open();
  RegisterGameTypes();
  Runtime runtime;
  InputSystem input;
  runtime.AddSystem(&input);
  PhysicsWorld physics(&runtime);
  Trace trace;
  if (!options.trace.empty()) {
    if (!trace.Open(options.trace, error)) return Fatal(error);
    runtime.AddSystem(&trace);
  }
  JsonSceneSource scenes;
  runtime.Scenes().SetSource(&scenes);

  // A window when there is a display; without one (or headless), a GL surface only when a
  // screenshot is wanted, and otherwise no GL at all.
  std::unique_ptr<RenderSystem> render;
  RenderSystem::Options renderOptions;
  if (!headless) {
    render = RenderSystem::CreateWindowed(renderOptions, error);
    if (!render) {
      Log::Warning(error + "; running headless");
      headless = true;
    }
  }
  if (!render && !options.screenshot.empty()) {
    // Off screen nobody watches: frames go as fast as they can.
    renderOptions.m_VSync = false;
    renderOptions.m_MaxFps = 0;
    render = RenderSystem::CreateOffscreen(renderOptions, error);
    if (!render) Log::Warning(error + "; no screenshot will be written");
  }
  if (render) runtime.AddSystem(render.get());

  if (!runtime.Scenes().LoadSceneNow("LoaderScene", LoadSceneMode::Single, &error))
    return Fatal("the start-up scene \"LoaderScene\" could not be loaded: " + error);
  if (!Managers::GameManager::IsInStartUpScene(error)) return Fatal(error);

  LevelCounter counter(options.levels);
  counter.Attach();
  Autoplay bot;
  TapThrough taps;
  if (options.autoplay)
    bot.Attach();
  else
    taps.Attach();

  // A window follows the real clock unless a frame time is given; a run nobody watches steps
  // 1/60 s a frame, as fast as it can.
  const bool windowed = render && !render->IsOffscreen();
  FrameLoopSettings settings;
  settings.m_FixedFrameTime = options.fixedDt > 0.0 ? options.fixedDt : (windowed ? 0.0 : 1.0 / 60.0);
  settings.m_MaxFrames = options.frames;
  settings.m_MaxGameSeconds = options.seconds;
  std::optional<EventPump> pump;
  if (render) pump.emplace(EventPump::Options{.m_PauseOnFocusLoss = windowed});
  std::optional<RunStats> stats;
  if (!options.stats.empty()) {
    stats.emplace(runtime.Scenes(), render.get());
    // The start-up (save, remote configuration, interface) ends where the level loop begins.
    Managers::EventManager::StartListening(
        "LevelClearStart",
        Managers::EventListener::Make(&*stats, 0, [&](const Managers::EventParams*) { stats->EndStartUp(); }));
  }

  FrameLoopHooks hooks;
  hooks.m_PollEvents = [&] {
    if (stats) stats->BeginPass();
    if (pump) pump->Poll();
  };
  hooks.m_IsPaused = [&] { return pump && pump->IsPaused(); };
  if (options.autoplay) hooks.m_BeforeFrame = [&] { bot.Update(); };
  bool presented = false;
  hooks.m_AfterFrame = [&] {
    if (render) {
      render->Present();
      if (!presented)
        Log::Debug("First frame presented " + std::to_string(ProcessMilliseconds()) + " ms after the process started");
      presented = true;
    }
    if (stats) stats->EndFrame();
  };
  hooks.m_QuitRequested = [] { return Application::IsQuitRequested(); };
  FrameLoop loop(runtime, settings, std::move(hooks));
  loop.Run();

  Application::NotifyQuit();
  if (!options.autoplay) taps.Detach();
  if (render && !options.screenshot.empty() && !render->SaveScreenshot(options.screenshot, &error))
    Log::Error("The screenshot was not written: " + error);
  if (stats && !stats->Write(options.stats, loop, error)) Log::Error(error);
  const int exitCode = PersistentData::ExitCode(Application::HasFailed() ? 1 : 0);
  if (Application::HasFailed()) return Fatal(Application::FailureReason());
  return exitCode;
}

}  // namespace Orvane::App
