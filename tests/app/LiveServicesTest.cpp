#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/GameProcess.h"

namespace {

using Orvane::Testing::GameProcess;
using Orvane::Testing::TestFolder;

// A server of tests/app/live_servers.py on loopback, for the test's life.
class Server {
 public:
  Server(const TestFolder& folder, const std::string& mode, const std::string& config = "") {
    const std::string portFile = folder / ("port-" + mode);
    m_Db = folder / ("collector-" + mode + ".db");
    std::vector<std::string> args{"python3", ORVANE_LIVE_SERVERS, "--mode", mode, "--port-file", portFile, "--db",
                                  m_Db};
    if (!config.empty()) args.insert(args.end(), {"--config", config});
    m_Pid = ::fork();
    if (m_Pid == 0) {
      std::vector<char*> argv;
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      ::execvp("python3", argv.data());
      ::_exit(127);
    }
    // Ready once it names its port (a bound against a server that never starts).
    for (int i = 0; i < 1000 && m_Port.empty(); ++i) {
      m_Port = GameProcess::Read(portFile);
      while (!m_Port.empty() && (m_Port.back() == '\n')) m_Port.pop_back();
      if (m_Port.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~Server() { Stop(); }
  void Stop() {
    if (m_Pid <= 0) return;
    ::kill(m_Pid, SIGKILL);
    ::waitpid(m_Pid, nullptr, 0);
    m_Pid = -1;
  }
  bool Ready() const { return !m_Port.empty(); }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + m_Port + path; }
  const std::string& Db() const { return m_Db; }

 private:
  pid_t m_Pid = -1;
  std::string m_Port, m_Db;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> Containing(const std::string& log, const std::string& part) {
  std::vector<std::string> found;
  for (const std::string& line : Lines(log))
    if (line.find(part) != std::string::npos) found.push_back(line);
  return found;
}

// Each report with the count of its copies, whatever the order and spacing of its keys.
std::map<std::string, int> Reports(const std::vector<std::string>& lines) {
  std::map<std::string, int> counted;
  for (const std::string& line : lines) {
    nlohmann::json report = nlohmann::json::parse(line, nullptr, false);
    if (report.is_discarded()) continue;
    report.erase("_batch");
    report.erase("_client");
    ++counted[report.dump()];
  }
  return counted;
}

// What the game wrote (analytics.jsonl) and what the collector's store holds.
std::map<std::string, int> Written(const std::string& dataDir) {
  return Reports(Lines(GameProcess::Read(dataDir + "/analytics.jsonl")));
}
std::map<std::string, int> Collected(const std::string& db) {
  std::string out;
  const std::string command = std::string("python3 ") + ORVANE_COLLECTOR + " --db " + db + " export";
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
  }
  return Reports(Lines(out));
}

std::vector<std::string> Play(const std::string& dataDir, const Server& server, std::vector<std::string> more) {
  std::vector<std::string> args{"--headless",           "--data-dir",          dataDir,
                                "--remote-config",      server.Url("/config"), "--analytics-url",
                                server.Url("/batches"), "--fixed-dt",          "0.0166667"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// A short run that only sends what waits (the quit sends a last batch).
void Deliver(const TestFolder& folder, const std::string& dataDir, const Server& server) {
  GameProcess::Run(folder.Path() / "deliver", Play(dataDir, server, {"--frames", "5"}));
}

struct ServerCase {
  const char* mode;
  // What the one line about the remote configuration says.
  const char* line;
  // Whether the server takes the analytics batches.
  bool takesBatches;
  // What it says instead when the level outlasts the fetch's time limit (a slow machine).
  const char* orLine = nullptr;
};

// Whatever the server does, the game starts at once and plays its level, no steady frame of
// the main thread allocates, the remote configuration gets one clear line, and where the
// server takes batches every report the game wrote reaches its store once.
TEST(LiveServices, EveryKindOfServerLetsTheGamePlayAndSaysOneLine) {
  const ServerCase cases[] = {
      {"good", "fetched from", true},
      {"fail-then-ok", "answered 500", true},
      {"hang", "no answer before the quit", false, "no whole answer within 3000 ms"},
      {"malformed", "is not a configuration (not JSON", true},
      {"huge", "the answer is larger than 1048576 bytes", true},
      {"drip", "no answer before the quit", false, "no whole answer within 3000 ms"},
      {"redirect-loop", "more than 3 redirects", false},
  };
  TestFolder folder("live-servers");
  const std::string config = folder / "config.json";
  {
    std::FILE* file = std::fopen(config.c_str(), "w");
    std::fputs("{\"Parameters\": {\"m_RunnerSpeed\": 9.0}}", file);
    std::fclose(file);
  }
  for (const ServerCase& c : cases) {
    SCOPED_TRACE(c.mode);
    Server server(folder, c.mode, config);
    ASSERT_TRUE(server.Ready());
    const std::string data = folder / (std::string("data-") + c.mode);
    const std::string stats = folder / (std::string("stats-") + c.mode + ".json");
    std::string err;
    const int code = GameProcess::Run(folder.Path() / c.mode,
                                      Play(data, server, {"--autoplay", "--levels", "1", "--stats", stats}), &err);
    ASSERT_EQ(code, 0) << err;
    const auto written = Written(data);
    EXPECT_GE(written.count(R"({"kind":"level_start","level":1})"), 1u) << err;
    const nlohmann::json figures = nlohmann::json::parse(GameProcess::Read(stats));
    EXPECT_GT(figures["steady_frames"].get<int>(), 0);
    EXPECT_EQ(figures["heap_allocations_per_steady_frame"].get<double>(), 0.0);
    // The fetch's own lines (the level that takes the configuration says so apart).
    std::vector<std::string> said;
    for (const std::string& line : Containing(err, "Remote configuration "))
      if (line.find("applied from level") == std::string::npos) said.push_back(line);
    ASSERT_FALSE(said.empty()) << err;
    EXPECT_TRUE(said.front().find(c.line) != std::string::npos ||
                (c.orLine && said.front().find(c.orLine) != std::string::npos))
        << said.front();
    EXPECT_LE(said.size(), 2u) << err;
    EXPECT_TRUE(Containing(err, "error:").empty()) << err;
    if (!c.takesBatches) continue;
    if (Collected(server.Db()) != written) Deliver(folder, data, server);
    EXPECT_EQ(Collected(server.Db()), written);
  }
}

// The collector's configuration changes the runner's speed from the level that follows its
// fetch on, and a restart with the collector gone starts on the cached copy.
TEST(LiveServices, AFetchedConfigurationCountsFromTheNextLevelAndOutlivesTheServer) {
  TestFolder folder("live-config");
  const std::string config = folder / "config.json";
  {
    std::FILE* file = std::fopen(config.c_str(), "w");
    std::fputs("{\"Parameters\": {\"m_RunnerSpeed\": 12.0}}", file);
    std::fclose(file);
  }
  const std::string data = folder / "data";
  // The speed the runner holds most of each level of a trace.
  auto levelSpeeds = [](const std::string& trace) {
    std::vector<std::map<double, int>> levels;
    double last = 1e9;
    for (const std::string& line : Lines(GameProcess::Read(trace))) {
      const nlohmann::json step = nlohmann::json::parse(line);
      const double dist = step["dist"].get<double>();
      if (dist < last - 5.0) levels.emplace_back();
      last = dist;
      const double speed = step["speed"].get<double>();
      if (!levels.empty() && speed > 0.0) ++levels.back()[speed];
    }
    std::vector<double> speeds;
    for (const auto& counts : levels) {
      auto most = std::max_element(counts.begin(), counts.end(),
                                   [](const auto& a, const auto& b) { return a.second < b.second; });
      speeds.push_back(most == counts.end() ? 0.0 : most->first);
    }
    return speeds;
  };
  {
    Server server(folder, "good", config);
    ASSERT_TRUE(server.Ready());
    std::string err;
    ASSERT_EQ(
        GameProcess::Run(folder.Path() / "first",
                         Play(data, server, {"--autoplay", "--levels", "3", "--trace", folder / "first.trace"}), &err),
        0)
        << err;
    const auto applied = Containing(err, "Remote configuration applied from level ");
    ASSERT_EQ(applied.size(), 1u) << err;
    const int from = std::stoi(applied.front().substr(applied.front().find("level ") + 6));
    const std::vector<double> speeds = levelSpeeds(folder / "first.trace");
    ASSERT_EQ(speeds.size(), 3u);
    ASSERT_LE(from, 3);
    for (int level = 1; level <= 3; ++level)
      EXPECT_DOUBLE_EQ(speeds[level - 1], level >= from ? 12.0 : 7.5) << "level " << level;
  }
  // The server is gone: the cached copy is the game's from the first level.
  std::string err;
  ASSERT_EQ(GameProcess::Run(folder.Path() / "second",
                             {"--headless", "--autoplay", "--levels", "1", "--fixed-dt", "0.0166667", "--data-dir",
                              data, "--remote-config", "http://127.0.0.1:9/config", "--trace", folder / "second.trace"},
                             &err),
            0)
      << err;
  EXPECT_EQ(Containing(err, "starting on the copy of http://127.0.0.1:9/config cached").size(), 1u) << err;
  const std::vector<double> speeds = levelSpeeds(folder / "second.trace");
  ASSERT_FALSE(speeds.empty());
  EXPECT_DOUBLE_EQ(speeds.front(), 12.0);
}

// Runs killed while the collector is down keep their reports; once it is up, a run delivers
// every one of them, once (the long form with fifty kills: tools/collector/kill_loop.py).
TEST(LiveServices, KilledRunsDeliverEveryReportOnceWhenTheCollectorComesBack) {
  TestFolder folder("live-kills");
  const std::string data = folder / "data";
  const std::string down = "http://127.0.0.1:9";
  for (int kill = 0; kill < 3; ++kill) {
    GameProcess game(
        folder.Path() / ("killed-" + std::to_string(kill)),
        {"--headless", "--autoplay", "--levels", "1000", "--data-dir", data, "--analytics-url", down + "/batches"});
    // Killed once it has written a few more reports (a bound against a run that writes none).
    const size_t before = Lines(GameProcess::Read(data + "/analytics.jsonl")).size();
    for (int i = 0; i < 3000 && Lines(GameProcess::Read(data + "/analytics.jsonl")).size() < before + 8 + kill; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    game.Signal(SIGKILL);
    EXPECT_EQ(game.Wait(), 128 + SIGKILL);
  }
  const auto written = Written(data);
  ASSERT_FALSE(written.empty());
  Server server(folder, "good");
  ASSERT_TRUE(server.Ready());
  GameProcess::Run(folder.Path() / "deliver",
                   {"--headless", "--frames", "5", "--data-dir", data, "--analytics-url", server.Url("/batches")});
  if (Collected(server.Db()) != written) Deliver(folder, data, server);
  EXPECT_EQ(Collected(server.Db()), written);
}

// The outbox and the configuration's cache are the data folder's: a second game refused the
// folder sends none of the first one's reports and caches nothing there.
TEST(LiveServices, AGameRefusedItsDataFolderSendsNothingFromIt) {
  TestFolder folder("live-in-use");
  const std::string data = folder / "data";
  GameProcess holder(folder.Path() / "holder", {"--headless", "--autoplay", "--levels", "1000", "--data-dir", data,
                                                "--analytics-url", "http://127.0.0.1:9/batches"});
  // Holding the folder once it has queued a few reports (a bound against a run that writes none).
  for (int i = 0; i < 3000 && Lines(GameProcess::Read(data + "/analytics.jsonl")).size() < 3; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_GE(Lines(GameProcess::Read(data + "/analytics.jsonl")).size(), 3u);
  Server server(folder, "good");
  ASSERT_TRUE(server.Ready());
  std::string err;
  const int code = GameProcess::Run(folder.Path() / "refused", Play(data, server, {"--frames", "5"}), &err);
  holder.Signal(SIGKILL);
  holder.Wait();
  EXPECT_EQ(code, 4) << err;  // the folder is in use
  EXPECT_TRUE(Collected(server.Db()).empty());
  EXPECT_FALSE(std::filesystem::exists(data + "/remote-config.json"));
}

}  // namespace
