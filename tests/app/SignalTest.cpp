#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "tests/app/GameProcess.h"

using Orvane::Testing::GameProcess;
using Orvane::Testing::TestFolder;

namespace {

constexpr const char* SAVE = R"({"m_CurrentLevelIndex":2})";

void WriteSave(const TestFolder& folder) {
  std::filesystem::create_directories(folder / "data");
  std::ofstream(folder / "data/data.json") << SAVE;
}

int SavedLevelIndex(const TestFolder& folder) {
  std::ifstream in(folder / "data/data.json");
  const nlohmann::json save = nlohmann::json::parse(in, nullptr, false);
  return save.is_object() && save.contains("m_CurrentLevelIndex") ? save["m_CurrentLevelIndex"].get<int>() : -1;
}

bool WaitFor(const GameProcess& game, const std::string& text, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (game.Err().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// A remote configuration that names a FIFO nobody writes to would hold the start-up for ever; a
// signal ends it, before the game has loaded (or written) anything.
TEST(Signals, ATermEndsAStartUpThatWaitsOnARead) {
  TestFolder folder("fifo");
  WriteSave(folder);
  ASSERT_EQ(::mkfifo((folder / "remote.fifo").c_str(), 0600), 0);
  GameProcess game(folder.Path() / "run", {"--headless", "--autoplay", "--data-dir", folder / "data", "--remote-config",
                                           folder / "remote.fifo"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(60.0), 0) << game.Err();
  EXPECT_EQ(SavedLevelIndex(folder), 2);
}

// SIGINT and SIGTERM end the game in every phase, each with a clean exit; once the save was read
// the game saves as it quits, and before that the save on disk is left as it was.
TEST(Signals, IntAndTermEndTheGameInAnyPhaseWithoutLosingTheSave) {
  for (const int signal : {SIGINT, SIGTERM}) {
    for (const int delayMs : {0, 2, 10, 40, 150, 1000}) {
      SCOPED_TRACE("signal " + std::to_string(signal) + " after " + std::to_string(delayMs) + " ms");
      TestFolder folder("phase");
      WriteSave(folder);
      GameProcess game(folder.Path() / "run", {"--headless", "--autoplay", "--data-dir", folder / "data"});
      // From the moment main has installed its handlers: the command line, the start-up, play.
      ASSERT_TRUE(game.WaitUntilCaught(signal));
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      game.Signal(signal);
      EXPECT_EQ(game.Wait(60.0), 0) << game.Err();
      EXPECT_GE(SavedLevelIndex(folder), 2) << GameProcess::Read(folder / "data/data.json");
    }
  }
}

// Nothing ends a run with no window and no end condition but a signal: it keeps the real clock's
// pace (and says so) instead of spinning, and the signal saves.
TEST(Signals, AnEndlessRunWithoutAWindowKeepsRealTimeAndSavesOnTerm) {
  TestFolder folder("paced");
  WriteSave(folder);
  GameProcess game(folder.Path() / "run", {"--headless", "--autoplay", "--data-dir", folder / "data", "--stats",
                                           folder / "stats.json", "--log-level", "debug"});
  ASSERT_TRUE(WaitFor(game, "event PlayStart", 120.0)) << game.Err();
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  game.Signal(SIGTERM);
  ASSERT_EQ(game.Wait(60.0), 0) << game.Err();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_NE(game.Err().find("real clock's pace"), std::string::npos);
  EXPECT_NE(game.Err().find("Player Data Saved"), std::string::npos);
  std::ifstream in(folder / "stats.json");
  const nlohmann::json stats = nlohmann::json::parse(in);
  const double frames = stats["frames"].get<double>();
  // 60 frames a second of real time, with room for a slow start-up; unpaced it would be thousands.
  EXPECT_LT(frames, 60.0 * (seconds + 20.0));
  EXPECT_GT(frames, 30.0);
}

}  // namespace
