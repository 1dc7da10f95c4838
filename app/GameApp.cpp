#include "app/GameApp.h"

#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "app/Autoplay.h"
#include "app/TapThrough.h"
#include "app/Trace.h"
#include "engine/assets/JsonSceneSource.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Application.h"
#include "engine/services/PersistentData.h"
#include "engine/services/RemoteConfig.h"
#include "game/GameTypes.h"
#include "game/core/EventManager.h"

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
  if (!PersistentData::EnsureFolder(&error)) return Fatal(error);
  if (!options.remoteConfig.empty()) RemoteConfig::LoadFile(options.remoteConfig);

  bool headless = options.headless;
  if (!headless && !HasDisplay()) {
    Log::Info("No display found: running headless");
    headless = true;
  }

  // Layer names come first: scenes name the layers of their objects.
  Physics::LoadSettings(assets / "settings" / "Physics.json");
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

  LevelCounter counter(options.levels);
  counter.Attach();
  Autoplay bot;
  TapThrough taps;
  if (options.autoplay)
    bot.Attach();
  else
    taps.Attach();

  const double frameTime = options.fixedDt > 0.0 ? options.fixedDt : 1.0 / 60.0;
  auto last = std::chrono::steady_clock::now();
  const bool windowed = render && !render->IsOffscreen();
  while (!Application::IsQuitRequested()) {
    if (render) render->PumpEvents();
    if (render && render->IsPaused()) {
      // In the background the game stands still and the clock does not run on.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      last = std::chrono::steady_clock::now();
      continue;
    }
    if (options.autoplay) bot.Update();
    float dt = static_cast<float>(frameTime);
    if (windowed && options.fixedDt <= 0.0) {
      const auto now = std::chrono::steady_clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    runtime.Frame(dt);
    if (render) {
      render->Present();
      if (Time::FrameCount() == 1)
        Log::Debug("First frame presented " + std::to_string(ProcessMilliseconds()) + " ms after the process started");
    }
    if (options.frames > 0 && Time::FrameCount() >= options.frames) break;
    if (options.seconds > 0.0 && Time::GameTimeD() >= options.seconds) break;
  }
  Application::NotifyQuit();
  if (!options.autoplay) taps.Detach();
  if (render && !options.screenshot.empty() && !render->SaveScreenshot(options.screenshot, &error))
    Log::Error("The screenshot was not written: " + error);
  if (Application::HasFailed()) return Fatal(Application::FailureReason());
  return 0;
}

}  // namespace Orvane::App
