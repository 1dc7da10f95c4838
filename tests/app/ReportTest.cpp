#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/GameProcess.h"

using Orvane::Testing::GameProcess;
using Orvane::Testing::TestFolder;

namespace {

std::vector<nlohmann::json> Lines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Two levels played by the bot with --report: a progress line per level on standard error, and
// a report whose figures are the run's own, level by level, as its coin reports and its save
// tell them (what each level banked and where it came from, what was spent, the saved coins).
TEST(ReportTest, TheReportHoldsTheRunsOwnFiguresLevelByLevel) {
  TestFolder folder("report");
  std::string err;
  const int code =
      GameProcess::Run(folder.Path() / "run",
                       {"--headless", "--autoplay", "--levels", "2", "--fixed-dt", "0.0166667", "--log-level",
                        "warning", "--data-dir", folder / "data", "--report", folder / "out/report"},
                       &err);
  ASSERT_EQ(code, 0) << err;
  EXPECT_NE(err.find("[1/2] level 1: completed in "), std::string::npos) << err;
  EXPECT_NE(err.find("[2/2] level 2: "), std::string::npos) << err;
  const nlohmann::json report = nlohmann::json::parse(GameProcess::Read(folder.Path() / "out/report/report.json"));
  EXPECT_NE(GameProcess::Read(folder.Path() / "out/report/report.html").find("<svg"), std::string::npos);

  // Per level: what it banked and what the ending's multiplier added, from the coin reports (a
  // level's reports carry its number; its banking, at and after its completion, the next one's).
  std::vector<long long> banked(3, 0), multiplied(3, 0);
  long long spent = 0;
  for (const nlohmann::json& line : Lines(GameProcess::Read(folder.Path() / "data/analytics.jsonl"))) {
    if (line["kind"] != "transaction") continue;
    const std::string source = line["source"];
    const size_t level = line["level"].get<size_t>();
    if (source == "ingame_coin_save" && level >= 2 && level <= 3) banked[level - 2] += line["amount"].get<long long>();
    if (source == "ending_multiplier" && level <= 2) multiplied[level] += line["amount"].get<long long>();
    if (source.rfind("incremental_", 0) == 0) spent -= line["amount"].get<long long>();
  }
  const nlohmann::json& levels = report["levels"];
  ASSERT_EQ(levels.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const nlohmann::json& level = levels[i];
    EXPECT_EQ(level["level"], i + 1);
    EXPECT_EQ(level["result"], "completed");
    EXPECT_GT(level["playSeconds"].get<double>(), 10.0);
    const nlohmann::json& coins = level["coins"];
    EXPECT_EQ(coins["banked"], banked[i]);
    EXPECT_EQ(coins["ending"], multiplied[i + 1]);
    EXPECT_EQ(coins["track"].get<long long>() + coins["tokens"].get<long long>() + coins["reward"].get<long long>() +
                  coins["ending"].get<long long>() + coins["other"].get<long long>(),
              banked[i]);
    EXPECT_TRUE(level["finish"]["reached"].get<bool>());
    EXPECT_GT(level["gates"].size(), 0u);
    EXPECT_GE(level["multiplier"].get<int>(), 1);
  }
  EXPECT_EQ(report["run"]["coinsSpent"], spent);
  const nlohmann::json save = nlohmann::json::parse(GameProcess::Read(folder.Path() / "data/data.json"));
  EXPECT_EQ(levels[1]["balance"], save["m_Currencies"]["m_Coin"]["m_Value"]);
}

}  // namespace
