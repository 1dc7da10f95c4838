#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Orvane::App {

// The exit code of a bad command line (an unknown option, a value out of its range, an output
// file that cannot be written).
constexpr int EXIT_USAGE = 2;

// The command line of `orvane`.
struct Options {
  bool headless = false;
  std::string dataDir;
  // When another game holds the data folder: false exits (PersistentData::EXIT_FOLDER_IN_USE),
  // true plays on a separate folder beside it.
  bool separateWhenInUse = false;
  // A file, or the URL of the remote configuration's server.
  std::string remoteConfig;
  // The analytics collector; empty: the build's default (none unless the build names one).
  std::string analyticsUrl;
  std::string assetsDir;
  bool autoplay = false;
  // How well the bot plays, 0 to 1 (with --autoplay).
  double botSkill = 1.0;
  bool botSkillGiven = false;
  // A folder for the run's balancing report (report.json and report.html); empty for none.
  std::string report;
  int levels = 0;        // quit after that many levels ended; 0 = no limit
  double seconds = 0.0;  // quit after that much game time; 0 = no limit
  int64_t frames = 0;    // quit after that many frames; 0 = no limit
  double fixedDt = 0.0;  // fixed frame time, in [MIN_FIXED_DT, MAX_FIXED_DT]; 0 = real time (1/60 when headless)
  uint64_t seed = 1;
  bool seedGiven = false;
  std::string screenshot;
  // With a screenshot, also one every that many seconds of game time (FILE-0001.png, ...); 0 = none.
  double screenshotEvery = 0.0;
  std::string trace;
  std::string stats;
  std::string record;  // write every frame's input and frame time here
  std::string replay;  // play a recording back instead of a player or the bot
  std::string logLevel = "info";
  // Debug mode: the remote parameters m_IsDebug and m_DebugConsole on, whatever the remote
  // configuration says (the debug panel on F1, the debugger's buttons, the debug keys).
  bool debug = false;
  // A scene of assets/scenes played as the level, in debug mode (the game manager's debug
  // scene); empty for the level order.
  std::string scene;
  // Draw through an OpenGL ES 3.0 context (the web build's GL) instead of desktop OpenGL 3.3.
  bool gles = false;
  // The remote parameter m_Quality as this stands for it: -1 automatic, 0 low, 1 medium, 2 high;
  // unset (the configuration's) when not given.
  std::optional<int> quality;
  // Window (and off-screen picture) size in screen points; 0 for the default portrait size.
  int windowWidth = 0, windowHeight = 0;

  // The frame times a run accepts: shorter ones only spin, longer ones step the squad through
  // what it should meet.
  static constexpr double MIN_FIXED_DT = 0.0001;
  static constexpr double MAX_FIXED_DT = 0.1;
  static constexpr int MIN_WINDOW_SIDE = 64;
  static constexpr int MAX_WINDOW_SIDE = 8192;

  // No end condition: nothing but a quit (the window closed, a signal) ends the run.
  bool DebugMode() const { return debug || !scene.empty(); }
  bool RunsForEver() const { return levels == 0 && seconds == 0.0 && frames == 0 && replay.empty(); }
};

// What reading the command line says to do: go on (no exit code), or end at once with
// `exitCode` after writing `message` (the help to standard output after --help, exit 0; one
// line to standard error on a bad command line, exit EXIT_USAGE).
struct ParseResult {
  std::optional<int> exitCode;
  std::string message;
};

// Reads argv into `out`. Never exits the process, never prints and never throws.
ParseResult ParseOptions(int argc, const char* const* argv, Options& out);

}  // namespace Orvane::App
