/*
 * Builds three made-up level records and checks both renderings of them: the JSON, parsed back and
 * compared field by field, and the HTML page, searched as plain text. Both tests take their input
 * from Levels(), so a figure changed there has to be followed in the expected sums and in the
 * expected table strings.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/report/ReportPage.h"

using namespace Orvane;
using Report::LevelRecord;
using Report::ReportPage;

namespace {

// The search resumes one character after each hit, so overlapping hits count separately: "aa" is
// found twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Two levels: one completed at X4 after a purchase, one failed; and a level at the third try.
std::vector<LevelRecord> Levels() {
  LevelRecord won;
  won.m_Level = 1;
  // The angle brackets test escaping: the page has to escape them, while the JSON gives them back
  // unchanged.
  won.m_Scene = "Level <1>";
  won.m_Completed = true;
  won.m_PlaySeconds = 41.25;
  // The four sources add up to the 120 banked (20 + 4 + 6 + 90), which is why both tests expect 0
  // for "other".
  won.m_CoinsPickedUp = 20;
  won.m_CoinsFromTokens = 4;
  won.m_CoinsLevelReward = 6;
  won.m_CoinsFromEnding = 90;
  won.m_Banked = 120;
  won.m_Purchases = {{"Damage", 1, 40}};
  won.m_Damage = 3.5f;
  won.m_FireRate = 1.25f;
  won.m_Range = 22.0f;
  won.m_ReachedFinish = true;
  won.m_Gates = {{"Damage", 1.5f}, {"Range", -1.0f}};
  won.m_EndingGround = 3;
  won.m_Multiplier = 4;
  won.m_Balance = 56;
  // A next price of -1 has to come out as null in the JSON, not as a number.
  won.m_NextPrices = {{"Damage", 90}, {"Money", -1}};
  LevelRecord lost;
  lost.m_Level = 2;
  lost.m_PlaySeconds = 30.0;
  lost.m_CoinsPickedUp = 10;
  lost.m_Balance = 56;
  LevelRecord again = lost;
  again.m_Attempt = 3;
  again.m_Completed = true;
  again.m_PlaySeconds = 50.0;
  again.m_Multiplier = 2;
  again.m_EndingGround = 1;
  return {won, lost, again};
}

// The JSON holds every figure of every level and the run's sums.
TEST(ReportPageTest, TheJsonHoldsEveryLevelsFiguresAndTheRunsSums) {
  const nlohmann::json report = nlohmann::json::parse(ReportPage::Json({{"seed", "1"}}, Levels()).Dump());
  const nlohmann::json& run = report["run"];
  EXPECT_EQ(run["seed"], "1");
  EXPECT_EQ(run["levels"], 3);
  EXPECT_EQ(run["completed"], 2);
  EXPECT_EQ(run["failed"], 1);
  // The median is taken over all three attempts, the failed one included: 30, 41.25, 50. The
  // completed ones alone would give 45.625.
  EXPECT_DOUBLE_EQ(run["medianPlaySeconds"].get<double>(), 41.25);
  EXPECT_EQ(run["coinsBanked"], 120);
  EXPECT_EQ(run["coinsSpent"], 40);
  EXPECT_EQ(run["upgradesBought"], 1);
  // The two completed levels have multipliers 4 and 2, so the mean is 6 / 2.
  EXPECT_DOUBLE_EQ(run["meanMultiplier"].get<double>(), 3.0);
  const nlohmann::json& first = report["levels"][0];
  EXPECT_EQ(first["scene"], "Level <1>");
  EXPECT_EQ(first["result"], "completed");
  EXPECT_EQ(
      first["coins"],
      nlohmann::json({{"track", 20}, {"tokens", 4}, {"reward", 6}, {"ending", 90}, {"other", 0}, {"banked", 120}}));
  EXPECT_EQ(first["purchases"][0], nlohmann::json({{"id", "Damage"}, {"step", 1}, {"cost", 40}}));
  EXPECT_DOUBLE_EQ(first["finish"]["fireRate"].get<double>(), 1.25);
  EXPECT_EQ(first["gates"].size(), 2u);
  EXPECT_DOUBLE_EQ(first["gates"][1]["value"].get<double>(), -1.0);
  EXPECT_EQ(first["multiplier"], 4);
  EXPECT_EQ(first["nextPrices"]["Damage"], 90);
  EXPECT_TRUE(first["nextPrices"]["Money"].is_null());  // maxed
  EXPECT_EQ(report["levels"][1]["result"], "failed");
  EXPECT_EQ(report["levels"][2]["attempt"], 3);
}

// The page stands alone: its four charts inline, nothing fetched, no script; the level table
// has a row per level and escapes what it shows.
TEST(ReportPageTest, ThePageIsSelfContainedWithItsChartsAndTable) {
  const std::string html = ReportPage::Html({{"seed", "1"}}, Levels());
  EXPECT_EQ(Count(html, "<svg"), 4u);
  for (const char* fetch : {"<script", "<link", "src=", "@import", "url(", "https://"})
    EXPECT_EQ(Count(html, fetch), 0u) << fetch;
  // Only bare row tags match, so a row given an attribute would drop out of this count.
  EXPECT_EQ(Count(html, "<tr>"), 1u + 3u);
  EXPECT_NE(html.find("Level &lt;1&gt;"), std::string::npos);
  EXPECT_NE(html.find("Damage 1 (40)"), std::string::npos);
  EXPECT_NE(html.find("20 + 4 + 6 + 90 + 0 = <b>120</b>"), std::string::npos);
  // With no levels there is nothing to plot, and the page leaves the charts out.
  EXPECT_EQ(ReportPage::Html({}, {}).find("<svg"), std::string::npos);
}

}  // namespace
