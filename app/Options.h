#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Orvane::App {

// The command line of `orvane`.
struct Options {
  bool headless = false;
  std::string dataDir;
  std::string remoteConfig;
  std::string assetsDir;
  bool autoplay = false;
  int levels = 0;        // quit after that many levels ended; 0 = no limit
  double seconds = 0.0;  // quit after that much game time; 0 = no limit
  int64_t frames = 0;    // quit after that many frames; 0 = no limit
  double fixedDt = 0.0;  // fixed frame time; 0 = real time (1/60 when headless)
  uint64_t seed = 1;
  std::string screenshot;
  std::string trace;
  std::string stats;
  std::string logLevel = "info";
};

// Parses argv. Returns the exit code to end with (0 after --help, 2 on a bad command line) or
// nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

}  // namespace Orvane::App
