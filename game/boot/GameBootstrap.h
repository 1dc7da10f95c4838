#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "game/boot/EndState.h"

namespace Orvane::Engine {
class InputSystem;
class PhysicsWorld;
class RenderSystem;
}  // namespace Orvane::Engine

namespace Orvane::Levels {
class LevelSceneSource;
}

namespace Orvane::Report {
class BalanceReport;
}

namespace Orvane::Boot {

class Trace;

// The one way to boot the game: the executable, the tests, the benchmarks, the demos and the
// fuzz targets all make one of these. It owns one whole game: its runtime (made current), the
// input system, the physics world and its settings, the scene source, the game's types, the
// data folder, the remote configuration, analytics, the seed, optionally the caller's render
// system and an audio system, and the start-up scene "LoaderScene" once Start is called. The
// per-runtime services (engine/services, the physics settings, the data assets with the
// player's save) are this game's alone, so several games play side by side in one process,
// each with its own save and reports; their static facades read the runtime current at the
// call, which Frame and Scope make this game's.
//
// Every game of a process plays from the same assets folder: the parsed templates, meshes and
// type registries are shared and read-only.
class GameBootstrap {
 public:
  struct Options {
    // The assets folder (scenes/, templates/, settings/, Programming/Assets/, sounds/, ...).
    std::filesystem::path m_Assets;
    // Where the save and the analytics reports go; empty: PersistentData::DefaultFolder().
    std::filesystem::path m_DataFolder;
    // A test write into the data folder at once: a folder that cannot be written is said now
    // (and PersistentData::ExitCode says so at quit); the game still plays.
    bool m_CheckDataFolder = true;
    // The data folder is taken for this game alone (PersistentData::Lock): while another game
    // holds it, this one reads and writes nothing there and cannot start (DataFolderInUse),
    // unless it may play on a separate folder beside it (`m_SeparateFolderWhenInUse`: the first
    // free one of "<folder>-2", "<folder>-3", ..., starting from a copy of the save when it has
    // none of its own). Off for throw-away folders shared by many games at once (benchmarks).
    bool m_LockDataFolder = true;
    bool m_SeparateFolderWhenInUse = false;
    // The remote configuration's text ({"Parameters": ..., "Incremental": ..., "LevelOrder": ...}),
    // named `m_RemoteConfigOrigin` in warnings; else the file `m_RemoteConfigFile`, when given.
    std::optional<std::string> m_RemoteConfigText;
    std::string m_RemoteConfigOrigin = "text";
    std::filesystem::path m_RemoteConfigFile;
    // Else the remote configuration's server (https, or http on a loopback address): the game
    // starts on the copy cached in the data folder and takes a newer one at a level's start.
    std::string m_RemoteConfigUrl;
    // The analytics collector the queued reports are sent to; empty: they only queue.
    std::string m_AnalyticsUrl;
    // Debug mode: the remote parameters m_IsDebug and m_DebugConsole on over the configuration.
    bool m_Debug = false;
    // The runtime's random seed; none keeps the generator of the thread that makes the game.
    std::optional<uint64_t> m_Seed;
    // Off: reports go nowhere (benchmarks).
    bool m_Analytics = true;
    // Settled bodies never fall asleep, so every frame costs the same (benchmarks).
    bool m_KeepBodiesAwake = false;
    // A scene of assets/scenes that Start loads third, beside the start-up and interface scenes,
    // where a level stands: the game manager takes it for its debug scene. Empty for none.
    std::string m_Scene;

    // A game nobody keeps (benchmarks, fuzz targets): `assets`, a data folder of that name under
    // the temporary folder, shared by many games at once (so neither checked nor locked), and no
    // reports.
    static Options ThrowAway(std::filesystem::path assets, const std::string& folderName) {
      Options options;
      options.m_Assets = std::move(assets);
      options.m_DataFolder = std::filesystem::temp_directory_path() / folderName;
      options.m_CheckDataFolder = false;
      options.m_LockDataFolder = false;
      options.m_Analytics = false;
      return options;
    }
  };

  // Everything before the start-up scene: the game's types, the assets folder, a new runtime
  // (made current), the seed, the data folder, the remote configuration, the physics settings,
  // analytics, input, physics and the scene source. Problems are logged; the game still boots.
  explicit GameBootstrap(Options options);
  // Stops the services' worker (within its short bound) and logs what it said, unloads the
  // scenes (with their systems still there), then the systems, then the runtime; no runtime is
  // current afterwards if this one was.
  ~GameBootstrap();
  GameBootstrap(const GameBootstrap&) = delete;
  GameBootstrap& operator=(const GameBootstrap&) = delete;

  // Takes a render system made while this game's runtime was current (a render system joins
  // the runtime current at its making) and adds it to the frame.
  void SetRender(std::unique_ptr<Engine::RenderSystem> render);
  // Makes the game's audio system; call before Start, so the start-up scene finds it.
  Engine::AudioSystem& MakeAudio(Engine::AudioSystem::Options options);
  // Opens the --trace file: one JSON line per fixed step with the squad's motion and shooting
  // (game/boot/Trace.h). False (with the reason) when it cannot be written.
  bool OpenTrace(const std::string& path, std::string& error);
  // Flushes and closes the trace; false (with the reason) when a line was not written.
  bool CloseTrace(std::string& error);

  // Loads the start-up scene (the game manager, the bus and the managers, which start the
  // game in the frames that follow) and the option's scene, and registers the debug panel's
  // options. False with the reason when the game cannot start. May be called again after the
  // scenes were unloaded (a restart in place).
  bool Start(std::string& error);
  // Called at each level that ends: completed (at its next-level stage) or failed.
  void OnLevelEnded(std::function<void()> listener);
  // Called when the level loop clears its first level: the start-up (save, remote
  // configuration, interface scene) is over.
  void OnLevelLoopStart(std::function<void()> listener);

  // One frame of `realDeltaTime` seconds, with this game's runtime current.
  void Frame(float realDeltaTime);
  // Makes this game's runtime current for the scope's life (reading its state between frames).
  [[nodiscard]] Engine::Runtime::Scope Enter() { return Engine::Runtime::Scope(*m_Runtime); }

  // The state the game stands in now (see EndState).
  EndState ComputeEndState();
  // The level number in play (1 for the first of the play order) while the squad runs or is on
  // its ending run; 0 otherwise. Read with this game's runtime current.
  static int32_t LevelInPlay();
  // Where the player's save is, and its file name in any data folder.
  std::filesystem::path SavePath();
  static const char* SaveFileName();
  // Whether the remote configuration given was read as a JSON object.
  bool RemoteConfigRead() const { return m_RemoteConfigRead; }
  // Why the game cannot play on its data folder (another game holds it), or empty.
  const std::string& DataFolderInUse() const { return m_DataFolderInUse; }
  // The data folder the game plays on (a separate one when its own was in use).
  const std::filesystem::path& DataFolder() const { return m_DataFolder; }

  Engine::Runtime& GetRuntime() { return *m_Runtime; }
  Engine::InputSystem& Input() { return *m_Input; }
  Engine::PhysicsWorld* Physics() { return m_Physics.get(); }
  Levels::LevelSceneSource& SceneSource() { return *m_Scenes; }
  Engine::RenderSystem* Render() { return m_Render.get(); }
  Engine::AudioSystem* Audio() { return m_Audio.get(); }
  const Options& GetOptions() const { return m_Options; }

  // The balancing report of the run (DIR/report.json and report.html), gathered from the game's
  // own events from now on: `runInfo` is shown at its top (how the run was made), and
  // `onLevel` hears, after each level, how many are recorded and a one-line summary.
  void StartReport(std::vector<std::pair<std::string, std::string>> runInfo,
                   std::function<void(size_t levels, const std::string& progress)> onLevel);
  // Writes the report into `folder`; false with `error` when it could not (or none was started).
  bool WriteReport(const std::filesystem::path& folder, std::string& error) const;

 private:
  void ListenToLevelLoop();
  // Takes the data folder (or a separate one); false when the game must not touch it.
  bool TakeDataFolder();

  Options m_Options;
  std::unique_ptr<Engine::Runtime> m_Runtime;
  std::unique_ptr<Engine::InputSystem> m_Input;
  std::unique_ptr<Engine::PhysicsWorld> m_Physics;
  std::unique_ptr<Trace> m_Trace;
  std::unique_ptr<Levels::LevelSceneSource> m_Scenes;
  std::unique_ptr<Engine::RenderSystem> m_Render;
  std::unique_ptr<Engine::AudioSystem> m_Audio;
  std::unique_ptr<Report::BalanceReport> m_Report;
  std::function<void()> m_OnLevelEnded;
  std::function<void()> m_OnLevelLoopStart;
  bool m_RemoteConfigRead = false;
  std::string m_DataFolderInUse;
  std::filesystem::path m_DataFolder;
};

}  // namespace Orvane::Boot
