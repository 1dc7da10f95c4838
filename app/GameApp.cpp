#include "app/GameApp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "app/Recording.h"
#include "app/Replay.h"
#include "app/RunStats.h"
#include "engine/assets/OutputFile.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/debug/DebugPanel.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/SdlHaptics.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/HttpClient.h"
#include "engine/services/PersistentData.h"
#include "engine/services/RemoteConfig.h"
#include "game/boot/GameBootstrap.h"
#include "game/bot/Autoplay.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifndef ORVANE_DEFAULT_ASSETS_DIR
#define ORVANE_DEFAULT_ASSETS_DIR ""
#endif

namespace Orvane::App {

using namespace Orvane::Engine;

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool IN_BROWSER = true;
#else
constexpr bool IN_BROWSER = false;
#endif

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

// Milliseconds since this process started (from the kernel's start time of the process); in
// the browser, since the page began to load.
long ProcessMilliseconds() {
#ifdef __EMSCRIPTEN__
  return static_cast<long>(emscripten_get_now());
#endif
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

int Usage(const std::string& reason) {
  std::fprintf(stderr, "orvane: %s\n", reason.c_str());
  return EXIT_USAGE;
}

// Said instead of starting a run that nobody could play and nothing would end: it would wait for
// ever for a tap that cannot come.
int NobodyPlays(bool headlessAsked) {
  std::fprintf(stderr,
               "orvane: %s, no --autoplay and no end to the run: it would wait for ever for a tap.\n"
               "  To play, start it where there is a display (a desktop session, or ssh -X).\n"
               "  To watch the bot in a virtual display:\n"
               "    xvfb-run -a scripts/run --autoplay --frames 600 --screenshot shot.png\n"
               "  To let the bot play with no window: --autoplay (with --levels N to stop after N levels).\n"
               "  To end the run by itself: --levels N, --seconds T or --frames N.\n",
               headlessAsked ? "--headless opens no window" : "there is no display to open the window in");
  return EXIT_USAGE;
}

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// What the game itself reads or writes that `output` names, or nothing: an output written there
// would empty the save (and the next start would begin at level 0), the reports, the remote
// configuration or the recording played, an asset, or another output. Names are compared as
// the system resolves them (links, "..") and existing files also by identity (hard links).
std::optional<std::string> GameFileNamed(const std::filesystem::path& output, const Options& options,
                                         const std::filesystem::path& assets) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(fs::absolute(output, ec), ec);
  struct stat outputInfo {};
  const bool exists = ::stat(output.c_str(), &outputInfo) == 0;
  const auto same = [&](const fs::path& file) {
    std::error_code e;
    struct stat info {};
    if (exists && ::stat(file.c_str(), &info) == 0 && info.st_dev == outputInfo.st_dev &&
        info.st_ino == outputInfo.st_ino)
      return true;
    return !file.empty() && fs::weakly_canonical(fs::absolute(file, e), e) == resolved;
  };
  // The data folder's own files: the save (with its temporary and set-aside copies), the
  // reports, the lock and the write test.
  const fs::path data = options.dataDir.empty() ? PersistentData::DefaultFolder() : fs::path(options.dataDir);
  const fs::path dataResolved = fs::weakly_canonical(fs::absolute(data, ec), ec);
  const std::string name = resolved.filename().string();
  const std::string save = Boot::GameBootstrap::SaveFileName();
  if (resolved.parent_path() == dataResolved) {
    if (name.rfind(save, 0) == 0) return "it is the game's save (" + save + ") in the data folder";
    if (name.rfind("analytics", 0) == 0 && name.find(".jsonl") != std::string::npos)
      return "it is the game's analytics reports in the data folder";
    if (name == PersistentData::LOCK_FILE_NAME || name.rfind(".write-test", 0) == 0)
      return "it is a file the game keeps in the data folder";
  }
  for (const std::string& file : {save, Analytics::FileName(), Analytics::RotatedFileName()})
    if (exists && same(data / file)) return "it is the game's " + file + " in the data folder";
  if (!options.remoteConfig.empty() && same(options.remoteConfig)) return std::string("it is the remote configuration");
  if (!options.replay.empty() && same(options.replay)) return std::string("it is the recording played back");
  const fs::path assetsResolved = fs::weakly_canonical(fs::absolute(assets, ec), ec);
  if (!assetsResolved.empty() && resolved.string().rfind(assetsResolved.string() + "/", 0) == 0)
    return "it is in the assets folder the game reads";
  return std::nullopt;
}

// Why the report folder could not be made or written later in the run, or nothing when it can.
std::optional<std::string> FolderProblem(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path folder = path;
  // The nearest folder that exists is where the rest will be made.
  while (!folder.empty() && !fs::exists(folder, ec))
    folder = folder.has_parent_path() ? folder.parent_path() : fs::path(".");
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return "the folder " + folder.string() + " cannot be written: " + std::strerror(errno);
  return std::nullopt;
}

// Every output file of the command line, checked before anything runs: each must be a place a
// file can be written (never a folder, a FIFO or a device), none the game's own and no two the
// same.
std::optional<std::string> CheckOutputs(const Options& options, const std::filesystem::path& assets) {
  const std::pair<const char*, const std::string*> outputs[] = {{"--screenshot", &options.screenshot},
                                                                {"--trace", &options.trace},
                                                                {"--stats", &options.stats},
                                                                {"--record", &options.record}};
  for (size_t i = 0; i < std::size(outputs); ++i) {
    const auto& [option, path] = outputs[i];
    if (path->empty()) continue;
    if (auto problem = OutputFile::Problem(*path))
      return std::string(option) + " " + *path + ": cannot be written (" + *problem + ")";
    if (auto own = GameFileNamed(*path, options, assets))
      return std::string(option) + " " + *path + ": refused, " + *own;
    for (size_t j = 0; j < i; ++j) {
      std::error_code ec;
      if (!outputs[j].second->empty() &&
          std::filesystem::weakly_canonical(std::filesystem::absolute(*outputs[j].second, ec), ec) ==
              std::filesystem::weakly_canonical(std::filesystem::absolute(*path, ec), ec))
        return std::string(option) + " " + *path + ": refused, it is the file " + outputs[j].first + " writes";
    }
  }
  if (!options.report.empty()) {
    if (auto problem = FolderProblem(options.report))
      return "--report " + options.report + ": cannot be written (" + *problem + ")";
    for (const char* file : {"report.json", "report.html"})
      if (auto own = GameFileNamed(std::filesystem::path(options.report) / file, options, assets))
        return "--report " + options.report + ": refused, " + *own;
  }
  return std::nullopt;
}

// The balancing report of --report: how the run was made, at its top, and a progress line on
// the terminal after each level (rewritten in place on a terminal, one line each otherwise).
struct ReportOutput {
  ReportOutput(const Options& options, Boot::GameBootstrap& game)
      : game(game), terminal(::isatty(STDERR_FILENO) == 1), levels(options.levels) {
    game.StartReport({{"seed", std::to_string(options.seed)},
                      {"bot", options.autoplay ? "skill " + Number(options.botSkill) : "off"},
                      {"remote configuration", options.remoteConfig.empty() ? "none" : options.remoteConfig},
                      {"levels asked", options.levels > 0 ? std::to_string(options.levels) : std::string("no limit")}},
                     [this](size_t done, const std::string& progress) { Progress(done, progress); });
  }
  static std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
  }
  void Progress(size_t done, const std::string& progress) {
    const std::string line =
        "[" + std::to_string(done) + (levels > 0 ? "/" + std::to_string(levels) : "") + "] " + progress;
    std::fprintf(stderr, terminal ? "\r\033[K%s" : "%s\n", line.c_str());
    std::fflush(stderr);
    shown = true;
  }
  bool Write(const std::string& folder, std::string& error) {
    if (terminal && shown) std::fprintf(stderr, "\n");
    if (!game.WriteReport(folder, error)) return false;
    Log::Info("The balancing report is in " + (std::filesystem::path(folder) / "report.html").string() +
              " (and report.json)");
    return true;
  }
  Boot::GameBootstrap& game;
  bool terminal;
  int levels;
  bool shown = false;
};

// A data folder of its own for a replay, holding the recorded save; removed when the run ends,
// so a replay never touches the player's save.
class ReplayDataFolder {
 public:
  bool Create(const std::optional<std::string>& save, std::string& error) {
    RemoveLeftOvers();
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(PREFIX) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
      error = "cannot make a data folder for the replay: " + std::string(std::strerror(errno));
      return false;
    }
    m_Folder = pattern;
    if (!save) return true;
    return PersistentData::WriteAtomic(m_Folder / Boot::GameBootstrap::SaveFileName(), *save, error);
  }
  ~ReplayDataFolder() {
    std::error_code ec;
    if (!m_Folder.empty()) std::filesystem::remove_all(m_Folder, ec);
  }
  const std::filesystem::path& Folder() const { return m_Folder; }

 private:
  static constexpr const char* PREFIX = "orvane-replay-";
  // The folders of replays that were killed (no destructor ran): this user's, no game holds
  // their lock, and they took it once (or are old enough that their game is long gone, had it
  // been killed before its lock).
  static void RemoveLeftOvers() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (auto it = fs::directory_iterator(fs::temp_directory_path(ec), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
      const fs::path folder = it->path();
      struct stat info {};
      if (folder.filename().string().rfind(PREFIX, 0) != 0 || ::lstat(folder.c_str(), &info) != 0 ||
          !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        continue;
      std::error_code timeError;
      const auto changed = fs::last_write_time(folder, timeError);
      const bool locked = fs::exists(fs::symlink_status(folder / PersistentData::LOCK_FILE_NAME, timeError));
      const bool old = !timeError && now - changed > std::chrono::minutes(10);
      if ((locked || old) && !PersistentData::IsLockHeld(folder)) {
        std::error_code removeError;
        fs::remove_all(folder, removeError);
        if (!removeError) Log::Info("Removed the data folder " + folder.string() + " of a replay that was cut short");
      }
    }
  }

  std::filesystem::path m_Folder;
};

// Keeps a run with no window and no end condition at the real clock's pace, one frame per
// frame time, instead of spinning thousands of frames a second for nobody.
class Pacer {
 public:
  explicit Pacer(double seconds) : m_Period(std::chrono::duration_cast<Clock::duration>(Seconds(seconds))) {}
  void Wait() {
    const Clock::time_point now = Clock::now();
    // After a stall, start counting again instead of racing to catch up.
    if (m_Next < now - m_Period) m_Next = now;
    m_Next += m_Period;
    std::this_thread::sleep_until(m_Next);
  }

 private:
  using Clock = std::chrono::steady_clock;
  using Seconds = std::chrono::duration<double>;
  Clock::duration m_Period;
  Clock::time_point m_Next{};
};

// A run with no window but with a sound device keeps the game's clock with the sound: between
// frames it waits until the device has caught up with the game's time, so each sound is heard
// when the game made it (SDL_AUDIODRIVER=disk then writes a file that lines up with the
// run, at the pace the disk driver keeps). A device that stops writing holds a frame back for a
// quarter of a second at most.
class AudioPacer {
 public:
  explicit AudioPacer(AudioSystem& audio) : m_Audio(audio) {}
  void Wait(double gameSeconds) const {
    const Mixer& mixer = m_Audio.GetMixer();
    const auto target = static_cast<uint64_t>(gameSeconds * mixer.SampleRate());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    while (mixer.MixedFrames() < target && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(500));
  }

 private:
  AudioSystem& m_Audio;
};

// --screenshot-every: a picture every so many seconds of game time, FILE-0001.png and on. Off
// screen only the frames pictured are drawn (a level's worth of pictures in seconds); a window
// draws every frame as ever.
class PeriodicShots {
 public:
  PeriodicShots(RenderSystem& render, const std::string& file, double every, double fixedFrameTime)
      : m_Render(render), m_File(file), m_Every(every), m_FixedFrameTime(fixedFrameTime), m_Next(every) {}

  void BeforeFrame() {
    if (!m_Render.IsOffscreen()) return;
    // A frame time that is not fixed (or a time scale) may carry the clock past a picture's
    // time undrawn: the frame after draws it.
    const double end = Time::GameTimeD() + m_FixedFrameTime;
    m_Render.SetDrawing(m_Overdue || end >= m_Next - 1e-9);
  }
  void AfterFrame() {
    if (Time::GameTimeD() < m_Next - 1e-9) return;
    if (!m_Render.IsDrawing()) {
      m_Overdue = true;
      return;
    }
    m_Overdue = false;
    ++m_Count;
    char number[16];
    std::snprintf(number, sizeof number, "-%04d", m_Count);
    const std::filesystem::path path(m_File);
    const std::filesystem::path shot = path.parent_path() / (path.stem().string() + number + path.extension().string());
    std::string error;
    if (!m_Render.SaveScreenshot(shot, &error)) Log::Warning("The screenshot " + shot.string() + ": " + error);
    while (m_Next <= Time::GameTimeD() + 1e-9) m_Next += m_Every;
  }

 private:
  RenderSystem& m_Render;
  std::string m_File;
  double m_Every;
  double m_FixedFrameTime;
  double m_Next;
  int m_Count = 0;
  bool m_Overdue = false;
};

// The save as it stands before the game reads it, for a recording.
std::optional<std::string> CurrentSave(Boot::GameBootstrap& game) {
  const std::filesystem::path path = game.SavePath();
  std::string text, error;
  if (!PersistentData::Exists(path) || !PersistentData::ReadAll(path, text, error)) return std::nullopt;
  return text;
}

Recording::Screen CurrentScreen() { return {Screen::Width(), Screen::Height(), Screen::Dpi()}; }

// What a replay was recorded from, against what this run is: another build or other assets may
// play the same input differently, which the log says before the first frame.
void CompareOrigin(const Recording& recording, const std::string& build, uint64_t assets) {
  if (recording.m_Build != build)
    Log::Warning("The recording was made by another build (" + recording.m_Build + ", this is " + build +
                 "): the replay may not reproduce it");
  if (recording.m_AssetsHash != assets)
    Log::Warning("The recording was made with other assets (hash " + Boot::EndState::Hex(recording.m_AssetsHash) +
                 ", these are " + Boot::EndState::Hex(assets) + "): the replay may not reproduce it");
}

// A URL given on the command line that would not be fetched is a mistake of the command line.
std::optional<std::string> CheckUrls(const Options& options) {
  std::string reason;
  if (HttpClient::LooksLikeUrl(options.remoteConfig) && !HttpClient::IsAllowedUrl(options.remoteConfig, &reason))
    return "--remote-config " + HttpClient::Redacted(options.remoteConfig) + ": " + reason;
  if (!options.analyticsUrl.empty() && !HttpClient::IsAllowedUrl(options.analyticsUrl, &reason))
    return "--analytics-url " + HttpClient::Redacted(options.analyticsUrl) + ": " + reason;
  return std::nullopt;
}

// The game's options from the command line: a replay plays its recording's seed and remote
// configuration in its own data folder.
Boot::GameBootstrap::Options BootOptions(const Options& options, const std::filesystem::path& assets,
                                         const Recording* recording, const std::filesystem::path& replayFolder) {
  Boot::GameBootstrap::Options boot;
  boot.m_Assets = assets;
  boot.m_DataFolder = recording ? replayFolder : std::filesystem::path(options.dataDir);
  boot.m_SeparateFolderWhenInUse = options.separateWhenInUse;
  boot.m_Seed = recording ? recording->m_Seed : options.seed;
  if (recording && recording->m_RemoteConfig) {
    boot.m_RemoteConfigText = *recording->m_RemoteConfig;
    boot.m_RemoteConfigOrigin = options.replay;
  } else if (!recording) {
    const std::string remote =
        options.remoteConfig.empty() ? std::string(ORVANE_DEFAULT_REMOTE_CONFIG_URL) : options.remoteConfig;
    if (HttpClient::LooksLikeUrl(remote))
      boot.m_RemoteConfigUrl = remote;
    else
      boot.m_RemoteConfigFile = remote;
  }
  // A replay sends nothing: its reports were the recorded run's.
  if (!recording)
    boot.m_AnalyticsUrl =
        options.analyticsUrl.empty() ? std::string(ORVANE_DEFAULT_ANALYTICS_URL) : options.analyticsUrl;
  boot.m_Debug = options.DebugMode();
  boot.m_Scene = options.scene;
  return boot;
}

// What a recording starts with: the seed, the frame time, where it comes from, the save as it
// stands before the game reads it and the remote configuration read.
Recording RecordingHeader(const Options& options, Boot::GameBootstrap& game, const std::string& build,
                          uint64_t assetsHash) {
  Recording header;
  header.m_Seed = options.seed;
  header.m_FixedDeltaTime = options.fixedDt;
  header.m_Build = build;
  header.m_AssetsHash = assetsHash;
  header.m_Save = CurrentSave(game);
  std::string text, error;
  if (!options.remoteConfig.empty() && game.RemoteConfigRead() &&
      PersistentData::ReadAll(options.remoteConfig, text, error))
    header.m_RemoteConfig = std::move(text);
  return header;
}

// Sound: a window opens the sound device (SDL's dummy driver, said once, when there is none); a
// run with no window opens one only when SDL_AUDIODRIVER asks for it (SDL_AUDIODRIVER=disk
// writes the mix to a file), and otherwise keeps its sounds on the game's clock unheard. The
// scenes find it from the start-up scene on.
AudioSystem& OpenSound(Boot::GameBootstrap& game, bool windowed) {
  AudioSystem::Options audioOptions;
  const char* audioDriver = std::getenv("SDL_AUDIODRIVER");
  audioOptions.m_OpenDevice = windowed || (audioDriver && *audioDriver);
  // The browser's Web Audio asks for samples on the page's own thread, between its frames: a
  // longer buffer (43 ms) rides out a slow frame without a gap.
  if (IN_BROWSER) audioOptions.m_BufferFrames = 2048;
  return game.MakeAudio(audioOptions);
}

// A window when there is a display; without one (or headless), a GL surface only when a
// screenshot is wanted, and otherwise no GL at all. `headless` becomes true when no window
// opens. Call with the game's runtime current, which the render system joins.
std::unique_ptr<RenderSystem> MakeRender(const Options& options, bool& headless) {
  std::string error;
  std::unique_ptr<RenderSystem> render;
  RenderSystem::Options renderOptions;
  renderOptions.m_Gles = options.gles;
  if (options.windowWidth > 0)
    renderOptions.m_Width = options.windowWidth, renderOptions.m_Height = options.windowHeight;
  // A window that takes no screenshot shows its frames without keeping a copy of them.
  renderOptions.m_KeepPicture = !options.screenshot.empty();
  // The start-up's frames, before the game sets its quality (PerformanceManager::ApplyQuality),
  // show the loader: drawn at the cheapest level, the first of them comes sooner.
  renderOptions.m_Quality = QualityLevel::Low;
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
  return render;
}

// What a replay's end says: whether it reproduced the recorded run. False when it did not.
bool JudgeReplay(const InputReplay& replay, const Recording& recording, const Boot::EndState& end) {
  if (!replay.Done())
    Log::Info("The replay stopped after " + std::to_string(replay.FramesPlayed()) + " of " +
              std::to_string(recording.m_Frames.size()) + " frames");
  else if (!recording.m_EndHash)
    Log::Info("The recorded run was cut short: it has no end state to compare with");
  else if (*recording.m_EndHash == end.m_Hash)
    Log::Info("The replay ends in the recorded end state");
  else
    return false;
  return true;
}

}  // namespace

// Without SA_RESTART a blocking call (an open or a read that waits) returns at the signal instead
// of going on waiting, and its caller sees the quit; after the first signal the default action
// comes back, so a second one ends a game that does not stop.
void InstallSignalHandlers() {
  // Once: installed again after a first signal, the handler would take the second one too.
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A file past the process's size limit fails its write, which the game reports, instead of
  // ending the game on the spot.
  std::signal(SIGXFSZ, SIG_IGN);
}

int RunGame(const Options& options) {
  LogLevel level = LogLevel::Info;
  Log::ParseLevel(options.logLevel, level);
  Log::SetLevel(level);
  if (Application::IsQuitRequested()) return 0;

  if (auto problem = CheckUrls(options)) return Usage(*problem);
  std::optional<Recording> recording;
  if (!options.replay.empty()) {
    std::string error;
    recording.emplace();
    if (!Recording::Load(options.replay, *recording, error)) return Fatal(error);
  }
  const bool replaying = recording.has_value();

  const std::filesystem::path assets = FindAssets(options);
  std::error_code ec;
  if (assets.empty() || !std::filesystem::is_directory(assets / "scenes", ec))
    return Fatal("assets folder not found (" + (assets.empty() ? std::string("none given") : assets.string()) +
                 "); pass --assets DIR");
  if (!options.scene.empty() && !std::filesystem::is_regular_file(assets / "scenes" / (options.scene + ".json"), ec))
    return Usage("--scene " + options.scene + ": no such scene in " + (assets / "scenes").string());
  if (auto problem = CheckOutputs(options, assets)) return Usage(*problem);
  const bool nobodyPlays = !options.autoplay && options.RunsForEver();
  if (nobodyPlays && (options.headless || !HasDisplay())) return NobodyPlays(options.headless);
  const bool identify = replaying || !options.record.empty();
  const std::string build = identify ? BuildId() : std::string();
  const uint64_t assetsHash = identify ? HashFolder(assets) : 0;

  std::string error;
  ReplayDataFolder replayFolder;
  if (replaying) {
    if (!replayFolder.Create(recording->m_Save, error)) return Fatal(error);
    Log::Info("Replaying " + options.replay + ": " + std::to_string(recording->m_Frames.size()) + " frames, seed " +
              std::to_string(recording->m_Seed) + ", in a data folder of its own");
    CompareOrigin(*recording, build, assetsHash);
  }

  // The game, up to its start-up scene. A data folder that cannot be made or written is said
  // now and at quit (and in the exit code); the game still plays.
  Boot::GameBootstrap game(BootOptions(options, assets, replaying ? &*recording : nullptr, replayFolder.Folder()));
  Runtime& runtime = game.GetRuntime();
  // Two games on one save would each overwrite what the other played.
  if (!game.DataFolderInUse().empty()) {
    std::fprintf(stderr, "orvane: %s; pass --data-dir-in-use separate to play on a folder beside it\n",
                 game.DataFolderInUse().c_str());
    return PersistentData::EXIT_FOLDER_IN_USE;
  }

  // --quality stands for the remote parameter, over whatever the configuration says.
  if (options.quality) RemoteConfig::Override("Parameters", "m_Quality", std::to_string(*options.quality));
  Recording header;
  if (!options.record.empty()) header = RecordingHeader(options, game, build, assetsHash);
  // A signal during the reads above (a remote configuration that never comes) ends the run
  // before the game has anything to save.
  if (Application::IsQuitRequested()) {
    Log::Info("Quit asked during start-up, before the game loaded anything");
    return 0;
  }

  bool headless = options.headless;
  if (!headless && !HasDisplay()) {
    Log::Info("No display found: running headless");
    headless = true;
  }
  if (!options.trace.empty() && !game.OpenTrace(options.trace, error)) return Usage(error);

  game.SetRender(MakeRender(options, headless));
  RenderSystem* render = game.Render();
  // No window and no screenshot: nobody will see a picture, and what only it shows is skipped.
  game.GetRuntime().SetPictureWatched(render != nullptr);
  const bool windowed = render && !render->IsOffscreen();
  if (nobodyPlays && !windowed) return NobodyPlays(false);  // a display that would not open a window

  AudioSystem& audio = OpenSound(game, windowed);
  const int pauseListener = Application::Paused().Add([&audio](bool paused) { audio.SetPaused(paused); });
  std::optional<AudioPacer> audioPacer;
  if (!windowed && audio.HasDevice() && audio.Driver() != "dummy") {
    audioPacer.emplace(audio);
    Log::Info("Audio: no window, so frames keep the pace of the " + audio.Driver() + " sound device");
  }
  // Rumble where a window's player may hold a device that can; elsewhere requests are logged.
  std::optional<SdlHaptics> haptics;
  if (windowed) haptics.emplace(runtime);

  // The debug panel, in a window only: a run nobody sees makes no GUI. It opens (F1) once the
  // game allows it, in debug or debug-console mode.
  std::optional<DebugPanel> panel;
  if (windowed) {
    panel.emplace(DebugPanel::Options{.m_Render = render});
    runtime.AddSystem(&*panel);
  }

  // The recorded screen stands where the window's would: set after the window's own each frame.
  std::optional<InputReplay> replay;
  if (replaying) {
    replay.emplace(*recording);
    replay->SetStartScreen();
    runtime.AddSystem(&*replay);
    game.Input().SetEventHook([&](std::vector<InputQueue::Event>& events) { replay->ReplaceEvents(events); });
  }
  InputRecorder recorder;
  if (!options.record.empty()) {
    header.m_StartScreen = CurrentScreen();
    if (!recorder.Open(options.record, header, error)) return Usage(error);
    game.Input().SetEventHook([&](std::vector<InputQueue::Event>& events) { recorder.Events(events); });
  }

  if (!game.Start(error)) return Fatal(error);

  // Each completed level (its next-level stage) and each failed one counts towards --levels.
  int levelsEnded = 0;
  if (options.levels > 0)
    game.OnLevelEnded([&] {
      if (++levelsEnded >= options.levels) Application::RequestQuit();
    });
  // The interface scene's screens answer the waiting stages, for the player's taps and the
  // bot's alike; a replay plays the bot's taps and drags back without the bot.
  Bot::Autoplay bot(Bot::BotSkill{static_cast<float>(options.botSkill), options.seed});
  const bool botPlays = options.autoplay && !replaying;
  if (botPlays) bot.Attach();
  std::optional<ReportOutput> report;
  if (!options.report.empty()) {
    report.emplace(options, game);
  }

  // A window follows the real clock unless a frame time is given; a run nobody watches steps
  // 1/60 s a frame, as fast as it can, unless nothing would ever end it: then at the real
  // clock's pace.
  FrameLoopSettings settings;
  settings.m_FixedFrameTime = options.fixedDt > 0.0 ? options.fixedDt : (windowed ? 0.0 : 1.0 / 60.0);
  settings.m_MaxFrames = options.frames;
  settings.m_MaxGameSeconds = options.seconds;
  if (replaying) {
    const auto frames = static_cast<int64_t>(recording->m_Frames.size());
    settings.m_MaxFrames = options.frames > 0 ? std::min(options.frames, frames) : frames;
  }
  std::optional<Pacer> pacer;
  if (!windowed && options.RunsForEver()) {
    pacer.emplace(settings.m_FixedFrameTime);
    Log::Info(
        "No window and no end condition (--levels, --seconds, --frames): running at the real clock's pace "
        "until SIGINT or SIGTERM, which save and quit");
  }
  std::optional<EventPump> pump;
  if (render) pump.emplace(EventPump::Options{.m_PauseOnFocusLoss = windowed});
  if (pump && panel) pump->SetRawEventListener([&](const void* event) { return panel->OnPlatformEvent(event); });
  std::optional<RunStats> stats;
  if (!options.stats.empty()) {
    stats.emplace(runtime.Scenes(), render);
    // The start-up (save, remote configuration, interface) ends where the level loop begins.
    game.OnLevelLoopStart([&] { stats->EndStartUp(); });
  }

  FrameLoopHooks hooks;
  hooks.m_PollEvents = [&] {
    if (stats) stats->BeginPass();
    if (pump) pump->Poll();
  };
  hooks.m_IsPaused = [&] { return pump && pump->IsPaused(); };
  std::optional<PeriodicShots> shots;
  if (render && options.screenshotEvery > 0.0)
    shots.emplace(*render, options.screenshot, options.screenshotEvery, settings.m_FixedFrameTime);
  if (botPlays || shots)
    hooks.m_BeforeFrame = [&] {
      if (botPlays) bot.Update();
      if (shots) shots->BeforeFrame();
    };
  if (replay) hooks.m_FrameTime = [&] { return replay->NextFrameTime(); };
  bool presented = false;
  FrameLoop* running = nullptr;
  hooks.m_AfterFrame = [&] {
    if (shots) shots->AfterFrame();
    if (render) {
      render->Present();
      if (!presented) {
        const std::string line = "First frame presented " + std::to_string(ProcessMilliseconds()) + " ms after the " +
                                 (IN_BROWSER ? "page began to load" : "process started");
        // The page's own tests wait for this line in the browser's console.
        if (IN_BROWSER)
          Log::Info(line);
        else
          Log::Debug(line);
#ifdef __EMSCRIPTEN__
        // The page takes its loading screen away.
        EM_ASM({
          if (Module.orvaneFirstFrame) Module.orvaneFirstFrame();
        });
#endif
      }
      presented = true;
    }
    if (!options.record.empty()) recorder.EndFrame(running->LastDeltaTime());
    if (stats) stats->EndFrame();
    // The next frame's sounds go to the device's next buffer: it waits until the device has
    // written up to that frame's time, so they are heard no earlier than it (and at most one
    // buffer later).
    if (audioPacer) audioPacer->Wait(Time::RealTimeD() + running->LastDeltaTime());
    if (pacer) pacer->Wait();
  };
  hooks.m_QuitRequested = [] { return Application::IsQuitRequested(); };
  // In the browser the loop never returns: a stop (--levels, --frames) quits there, saving and
  // writing the statistics (into the page's file system, for its tests to read).
  hooks.m_Stopped = [&](FrameLoopStop) {
    Application::NotifyQuit();
    Log::Info("Stopped after " + std::to_string(running->Frames()) + " frames; end state hash " +
              Boot::EndState::Hex(game.ComputeEndState().m_Hash));
    std::string statsError;
    if (stats && !stats->Write(options.stats, *running, statsError)) Log::Error(statsError);
  };
  FrameLoop loop(runtime, settings, std::move(hooks));
  running = &loop;
  loop.Run();

  // Quitting saves the game.
  Application::NotifyQuit();
  Application::Paused().Remove(pauseListener);
  const Boot::EndState end = game.ComputeEndState();
  Log::Info("End state hash " + Boot::EndState::Hex(end.m_Hash) + " after " + std::to_string(loop.Frames()) +
            " frames (" + end.m_Summary + ")");

  int exitCode = 0;
  auto failed = [&exitCode](const std::string& reason) {
    Log::Error(reason);
    exitCode = 1;
  };
  if (replaying && !JudgeReplay(*replay, *recording, end))
    failed("The replay ends in another state than the recording (recorded hash " +
           Boot::EndState::Hex(*recording->m_EndHash) + ")");
  if (!options.record.empty() && !recorder.Finish(static_cast<uint64_t>(loop.Frames()), end.m_Hash, error))
    failed(error);
  if (!game.CloseTrace(error)) failed(error);
  if (!options.screenshot.empty()) {
    // The last frame drawn: off screen with pictures every so often, the last of those.
    if (!render)
      failed("The screenshot " + options.screenshot + " was not written: no picture was rendered");
    else if (!render->SaveScreenshot(options.screenshot, &error))
      failed("The screenshot was not written: " + error);
  }
  if (stats && !stats->Write(options.stats, loop, error)) failed(error);
  if (report && !report->Write(options.report, error)) failed("The report was not written: " + error);
  if (Application::HasFailed()) return PersistentData::ExitCode(Fatal(Application::FailureReason()));
  return PersistentData::ExitCode(exitCode);
}

}  // namespace Orvane::App
