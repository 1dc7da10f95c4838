#include <gtest/gtest.h>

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

nlohmann::json ReadSave(const TestFolder& folder) {
  std::ifstream in(folder / "data/data.json");
  return nlohmann::json::parse(in, nullptr, false);
}

struct Coins {
  long long banked = 0;  // what "ingame_coin_save" reports moved into the saved coins
  long long other = 0;   // every other change of the saved coins (an upgrade bought)
};
// The changes of the saved coins reported from the `from`-th report on.
Coins Reported(const TestFolder& folder, size_t from = 0) {
  Coins coins;
  std::ifstream in(folder / "data/analytics.jsonl");
  size_t n = 0;
  for (std::string line; std::getline(in, line); ++n) {
    const nlohmann::json report = nlohmann::json::parse(line, nullptr, false);
    if (n < from || !report.is_object() || report.value("currency", "") != "coin") continue;
    (report.value("source", "") == "ingame_coin_save" ? coins.banked : coins.other) +=
        report["amount"].get<long long>();
  }
  return coins;
}
size_t ReportCount(const TestFolder& folder) {
  std::ifstream in(folder / "data/analytics.jsonl");
  size_t n = 0;
  for (std::string line; std::getline(in, line);) ++n;
  return n;
}

// Waits until the game's standard error holds `text` after the first `after`, at most `seconds`.
bool WaitFor(const GameProcess& game, const std::string& after, const std::string& text, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    const std::string err = game.Err();
    const size_t from = err.find(after);
    if (from != std::string::npos && err.find(text, from) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Killed (SIGKILL: nothing runs at the end) on the level-complete screen before NEXT: the level
// was won and saved as it was completed, so the restart opens on the next level with the level's
// coins in the saved coins once, and nothing banks them again. The bot plays at the real clock's
// pace (no end condition) on a quick squad, so the screen stays up for seconds of real time while
// the test looks.
TEST(Kill, AKillOnTheLevelCompleteScreenKeepsTheLevelAndItsCoinsOnce) {
  TestFolder folder("kill-complete");
  std::filesystem::create_directories(folder / "data");
  std::ofstream(folder / "remote.json") << R"({"Parameters": {"m_RunnerSpeed": 25.0}})";
  {
    GameProcess game(folder.Path() / "first", {"--headless", "--autoplay", "--data-dir", folder / "data",
                                               "--remote-config", folder / "remote.json", "--log-level", "debug"});
    ASSERT_TRUE(WaitFor(game, "event LevelCompleteStart", " Player Data Saved ", 120.0)) << game.Err();
    game.Signal(SIGKILL);
    ASSERT_EQ(game.Wait(10.0), 128 + SIGKILL);
    ASSERT_EQ(game.Err().find("event NextLevelStart"), std::string::npos) << "the kill came after NEXT";
  }
  const nlohmann::json killed = ReadSave(folder);
  ASSERT_TRUE(killed.is_object());
  EXPECT_EQ(killed["m_CurrentLevelIndex"].get<int>(), 1);
  const long long levelCoins = killed["m_InGameCurrencies"]["m_Coin"]["m_Value"].get<long long>();
  EXPECT_GT(levelCoins, 0);  // the bot picks coins up on its way
  EXPECT_EQ(killed["m_Currencies"]["m_Coin"]["m_Value"].get<long long>(), levelCoins);
  EXPECT_EQ(Reported(folder).banked, levelCoins);
  const size_t reportsAtKill = ReportCount(folder);

  // Started again: the next level loads and plays; its purse starts empty, the coins stay.
  std::string err;
  ASSERT_EQ(GameProcess::Run(folder.Path() / "second",
                             {"--headless", "--autoplay", "--frames", "600", "--fixed-dt", "0.0166667", "--data-dir",
                              folder / "data", "--log-level", "debug"},
                             &err),
            0)
      << err;
  EXPECT_NE(err.find("event LevelSetupStart levelindex=1"), std::string::npos) << err;
  EXPECT_EQ(err.find("event LevelSetupStart levelindex=0"), std::string::npos) << err;
  EXPECT_NE(err.find("event PlayStart levelindex=1"), std::string::npos) << err;
  const nlohmann::json after = ReadSave(folder);
  EXPECT_EQ(after["m_CurrentLevelIndex"].get<int>(), 1);
  // Nothing banked again; what the bot spent between the levels is all that changed.
  const Coins since = Reported(folder, reportsAtKill);
  EXPECT_EQ(since.banked, 0);
  EXPECT_EQ(after["m_Currencies"]["m_Coin"]["m_Value"].get<long long>(), levelCoins + since.other);
}

}  // namespace
