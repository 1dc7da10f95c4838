#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

struct GameRun {
  int exitCode = -1;
  std::vector<nlohmann::json> trace;
};

// Runs the game headless with the bot over `levels` levels and reads its trace.
GameRun PlayWithTrace(const std::string& name, int levels, const std::string& remoteConfig = {}) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("orvane-trace-" + std::to_string(getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string command = std::string(ORVANE_BINARY) + " --headless --autoplay --log-level warning --data-dir " +
                        (dir / "data").string() + " --levels " + std::to_string(levels) + " --trace " +
                        (dir / "trace.jsonl").string();
  if (!remoteConfig.empty()) {
    std::ofstream(dir / "remote.json") << remoteConfig;
    command += " --remote-config " + (dir / "remote.json").string();
  }
  GameRun run;
  const int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(dir / "trace.jsonl");
  for (std::string line; std::getline(in, line);) run.trace.push_back(nlohmann::json::parse(line));
  std::filesystem::remove_all(dir);
  return run;
}

TEST(Trace, ThreeLevelsFollowTheirTracksAtTheRemoteSpeed) {
  const GameRun run = PlayWithTrace("default", 3);
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_GT(run.trace.size(), 1000u);
  int levels = 1, finishes = 0;
  double lastDist = 0.0, maxY = 0.0, minLean = 0.0, maxLean = 0.0, minX = 0.0, maxX = 0.0;
  int lastState = 0, atRunSpeed = 0, fast = 0, slow = 0;
  for (const auto& row : run.trace) {
    const double dist = row["dist"].get<double>(), x = row["x"].get<double>(), y = row["y"].get<double>();
    const double lean = row["lean"].get<double>(), speed = row["speed"].get<double>();
    if (dist < lastDist - 50.0) ++levels;  // a new level starts at the beginning of its track
    lastDist = dist;
    const int state = row["state"];
    if (state == 2 && lastState != 2) ++finishes;
    lastState = state;
    maxY = std::max(maxY, y);
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minLean = std::min(minLean, lean), maxLean = std::max(maxLean, lean);
    EXPECT_GT(lean, -180.0);
    EXPECT_LE(lean, 180.0);
    if (std::fabs(speed - 7.5) < 1e-4) ++atRunSpeed;
    if (speed > 9.0) ++fast;
    if (speed > 0.0 && speed < 5.0) ++slow;
  }
  EXPECT_EQ(levels, 3);
  EXPECT_EQ(finishes, 3);  // every run reached its finish line
  EXPECT_GT(atRunSpeed, 500);
  EXPECT_GT(fast, 50);   // speed zones
  EXPECT_GT(slow, 20);   // slow zones
  EXPECT_GT(maxY, 3.5);  // flights and jumps lift the squad
  EXPECT_GE(minX, -4.0 - 1e-4);
  EXPECT_LE(maxX, 4.0 + 1e-4);
  EXPECT_LT(minX, -2.5);  // the bot weaves from side to side
  EXPECT_GT(maxX, 2.5);
  EXPECT_LT(minLean, -8.0);  // the squad leans both ways with the drags
  EXPECT_GT(maxLean, 8.0);

  // "gate" names the last gate passed: nothing at the start of each level, then the gates the
  // bot chose, one of each group.
  std::set<std::string> gates;
  std::string lastGate;
  int gateChanges = 0;
  double previous = 0.0;
  for (const auto& row : run.trace) {
    const std::string gate = row["gate"].get<std::string>();
    if (row["dist"].get<double>() < previous - 50.0) EXPECT_EQ(gate, "") << "a level starts with no gate passed";
    previous = row["dist"].get<double>();
    if (gate != lastGate && !gate.empty()) {
      ++gateChanges;
      gates.insert(gate);
      EXPECT_TRUE(gate.find("Gate") != std::string::npos) << gate;
    }
    lastGate = gate;
  }
  EXPECT_GE(gateChanges, 12);
  EXPECT_GE(gates.size(), 6u);

  // The world position is on the curved track, not a straight line.
  double maxWorldX = 0.0;
  for (const auto& row : run.trace) maxWorldX = std::max(maxWorldX, std::fabs(row["pos"][0].get<double>()));
  EXPECT_GT(maxWorldX, 6.0);
}

TEST(Trace, RemoteParametersChangeSpeedAndLimits) {
  const GameRun run = PlayWithTrace(
      "remote", 1, R"({"Parameters": {"m_RunnerSpeed": 10.0, "m_RunnerHorizontalLimits": {"x": -2.0, "y": 2.0}}})");
  ASSERT_EQ(run.exitCode, 0);
  int atRunSpeed = 0, atDefaultSpeed = 0;
  double minX = 0.0, maxX = 0.0;
  for (const auto& row : run.trace) {
    if (std::fabs(row["speed"].get<double>() - 10.0) < 1e-4) ++atRunSpeed;
    if (row["speed"].get<double>() == 7.5) ++atDefaultSpeed;
    minX = std::min(minX, row["x"].get<double>());
    maxX = std::max(maxX, row["x"].get<double>());
  }
  EXPECT_GT(atRunSpeed, 300);
  // A speed ramp (a slow zone and back) may step through the default speed; the run never holds it.
  EXPECT_LE(atDefaultSpeed, 2);
  EXPECT_GE(minX, -2.0 - 1e-4);
  EXPECT_LE(maxX, 2.0 + 1e-4);
  EXPECT_LT(minX, -1.0);
  EXPECT_GT(maxX, 1.0);
}

}  // namespace
