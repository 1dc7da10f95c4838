#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The bot with coins to spend plays two levels headless through the interface's buttons: it
// taps to play, buys while it can afford one the upgrade that does its squad most good for the
// price (tables of its own here, so that the game's tuning leaves the test alone), and presses
// NEXT after each level.
TEST(AutoplayTest, TheBotPressesTheScreensButtonsAndBuysWhatHelpsMostForItsPrice) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("orvane-bot-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "data");
  std::ofstream(dir / "data" / "data.json") << R"({"m_Currencies": {"m_Coin": {"m_Value": 200, "m_MaxValue": 0}}})";
  // Damage doubles for 60 (ln 2 / 60), a coin of 1 becomes 2 for 50 (0.8 ln 2 / 50), range goes
  // from 20 to 30 for 40 (ln 1.5 / 2 / 40), fire rate gains a tenth for 40; clones cost 500.
  std::ofstream(dir / "remote.json") << R"({"Incremental": {"m_List": [
      {"m_Id": "Damage", "m_Values": [{"m_Cost": 0, "m_Value": 1}, {"m_Cost": 60, "m_Value": 2}]},
      {"m_Id": "FireRate", "m_Values": [{"m_Cost": 0, "m_Value": 1}, {"m_Cost": 40, "m_Value": 1.1}]},
      {"m_Id": "Range", "m_Values": [{"m_Cost": 0, "m_Value": 20}, {"m_Cost": 40, "m_Value": 30}]},
      {"m_Id": "CloneNo", "m_Values": [{"m_Cost": 0, "m_Value": 1}, {"m_Cost": 500, "m_Value": 2}]},
      {"m_Id": "Money", "m_Values": [{"m_Cost": 0, "m_Value": 1}, {"m_Cost": 50, "m_Value": 2}]}]}})";
  const std::string command = std::string(ORVANE_BINARY) +
                              " --headless --autoplay --levels 2 --fixed-dt 0.0166667 --log-level warning --data-dir " +
                              (dir / "data").string() + " --remote-config " + (dir / "remote.json").string() + " 2> " +
                              (dir / "log.txt").string();
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(dir / "log.txt");
  const std::string analytics = ReadAll(dir / "data" / "analytics.jsonl");
  std::vector<std::string> names;
  for (size_t at = analytics.find("\"name\":\""); at != std::string::npos; at = analytics.find("\"name\":\"", at + 1)) {
    const size_t start = at + 8;
    names.push_back(analytics.substr(start, analytics.find('"', start) - start));
  }
  // 200 coins: Damage (60), Money (50), Range (40), FireRate (40); 10 are left.
  const std::vector<std::string> expected{"upgrade_Damage", "upgrade_Money", "upgrade_Range", "upgrade_FireRate",
                                          "btn_taptoplay_tapped"};
  ASSERT_GE(names.size(), expected.size()) << analytics;
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5), expected) << analytics;
  const std::string save = ReadAll(dir / "data" / "data.json");
  for (const char* step : {R"("m_Id":"Damage","m_LevelIndex":1)", R"("m_Id":"Money","m_LevelIndex":1)",
                           R"("m_Id":"CloneNo","m_LevelIndex":0)", R"("m_CurrentLevelIndex":2)"})
    EXPECT_NE(save.find(step), std::string::npos) << step << " in " << save;
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// The end state a bot's level from a new save comes to, with `skill` and `seed`.
std::string EndOfALevel(const std::string& name, const std::string& skill, const std::string& seed) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("orvane-bot-" + name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string command = std::string(ORVANE_BINARY) +
                              " --headless --autoplay --levels 1 --fixed-dt 0.0166667 --log-level info --bot-skill " +
                              skill + " --seed " + seed + " --data-dir " + (dir / "data").string() + " 2> " +
                              (dir / "log.txt").string();
  const int status = std::system(command.c_str());
  const std::string log = ReadAll(dir / "log.txt");
  std::filesystem::remove_all(dir);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "failed: " + log;
  const size_t at = log.find("End state hash ");
  return at == std::string::npos ? "no end state: " + log : log.substr(at, log.find(' ', at + 15) - at);
}

// A seed and a skill make the same run every time: a clumsy bot's mistakes are drawn from the
// seed, so another seed plays the level otherwise.
TEST(AutoplayTest, TheSeedMakesTheBotsChoicesRepeatable) {
  const std::string first = EndOfALevel("a", "0.3", "5");
  ASSERT_EQ(first.rfind("End state hash ", 0), 0u) << first;
  EXPECT_EQ(EndOfALevel("b", "0.3", "5"), first);
  EXPECT_NE(EndOfALevel("c", "0.3", "6"), first);
}

}  // namespace
