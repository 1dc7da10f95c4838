// The campaign as the bot plays it from a new save: sixty levels in a row, the thirty authored
// ones and thirty the generator makes after them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The text of `key`'s value in one trace line (a number, or a string without its quotes).
std::string Field(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":";
  size_t at = line.find(tag);
  if (at == std::string::npos) return {};
  at += tag.size();
  if (line[at] == '"') {
    const size_t end = line.find('"', at + 1);
    return line.substr(at + 1, end - at - 1);
  }
  const size_t end = line.find_first_of(",}", at);
  return line.substr(at, end - at);
}

// A gate the squad went through: its kind (the template, from its name "GateDefault 3"), the
// statistic it changes, where along the track (whole metres) and on which side.
using Passed = std::tuple<std::string, std::string, int, int>;

// The gates each level's squad went through, in the order of the trace.
std::vector<std::vector<Passed>> GatesPerLevel(const fs::path& trace) {
  std::vector<std::vector<Passed>> levels;
  std::ifstream in(trace);
  double previous = 1e9;
  std::string lastGate;
  for (std::string line; std::getline(in, line);) {
    const double dist = std::atof(Field(line, "dist").c_str());
    if (levels.empty() || dist < previous - 50.0) levels.emplace_back(), lastGate.clear();
    previous = dist;
    const std::string gate = Field(line, "gate");
    if (gate == lastGate) continue;
    lastGate = gate;
    if (gate.empty()) continue;
    const double x = std::atof(Field(line, "x").c_str());
    levels.back().emplace_back(gate.substr(0, gate.rfind(' ')), Field(line, "gate_stat"),
                               static_cast<int>(std::lround(dist)), x < 0.0 ? -1 : 1);
  }
  return levels;
}

// No two of the first sixty levels lead the squad through the same gates (kinds and places):
// the authored levels have their own layouts, and each generated one its own seed.
TEST(Campaign, TheFirstSixtyLevelsLeadThroughGatesOfTheirOwn) {
  const fs::path dir = fs::temp_directory_path() / ("orvane-campaign-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string command = std::string(ORVANE_BINARY) +
                              " --headless --autoplay --levels 60 --seed 1 --fixed-dt 0.0166667 --log-level warning" +
                              " --data-dir " + (dir / "data").string() + " --trace " + (dir / "trace.jsonl").string() +
                              " 2> " + (dir / "log.txt").string();
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see " << dir / "log.txt";
  const std::vector<std::vector<Passed>> levels = GatesPerLevel(dir / "trace.jsonl");
  ASSERT_EQ(levels.size(), 60u);
  for (size_t i = 0; i < levels.size(); ++i) {
    EXPECT_FALSE(levels[i].empty()) << "level " << i + 1 << " passed no gate";
    for (size_t j = 0; j < i; ++j)
      EXPECT_NE(levels[i], levels[j]) << "levels " << j + 1 << " and " << i + 1 << " led through the same gates";
  }
  fs::remove_all(dir);
}

}  // namespace
