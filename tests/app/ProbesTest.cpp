// The game run as a hostile file would have it: each probe ends with a clear line and a game
// that plays (or, where nothing can play, a one-line refusal), never a hang or a crash.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// Replaces `from` by `to` in a file.
void Edit(const fs::path& path, const std::string& from, const std::string& to) {
  std::string text = ReadFile(path);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << path << " lacks " << from;
  WriteFile(path, text.replace(at, from.size(), to));
}

class ProbesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Dir = fs::temp_directory_path() / ("orvane-probe-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_Dir);
    m_DataDir = m_Dir / "data";
    fs::create_directories(m_DataDir);
  }
  void TearDown() override { fs::remove_all(m_Dir); }

  // The shipped assets, copied so that a probe may spoil them.
  fs::path OwnAssets() {
    fs::copy(ORVANE_TEST_ASSETS_DIR, m_Dir / "assets", fs::copy_options::recursive);
    m_Args += " --assets " + (m_Dir / "assets").string();
    return m_Dir / "assets";
  }

  // One bot level headless; a hang is killed inside the test's own time limit (it fails, it
  // does not block the run), well past what the level takes on a busy machine.
  int Play(const std::string& args = "") {
    const std::string command = "timeout -s KILL 280 " + std::string(ORVANE_BINARY) +
                                " --headless --autoplay --levels 1 --fixed-dt 0.0166667 --log-level warning" +
                                " --data-dir " + m_DataDir.string() + m_Args + " " + args + " 2> " +
                                (m_Dir / "log.txt").string();
    const int status = std::system(command.c_str());
    m_Log = ReadFile(m_Dir / "log.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool Logged(const std::string& fragment) const { return m_Log.find(fragment) != std::string::npos; }
  size_t Count(const std::string& fragment) const {
    size_t n = 0;
    for (size_t at = m_Log.find(fragment); at != std::string::npos; at = m_Log.find(fragment, at + 1)) ++n;
    return n;
  }
  nlohmann::json Save() const { return nlohmann::json::parse(ReadFile(m_DataDir / "data.json")); }

  fs::path m_Dir;
  fs::path m_DataDir;
  std::string m_Args;
  std::string m_Log;
};

TEST_F(ProbesTest, AFifoForTheRemoteConfigurationIsRefusedAtOnce) {
  const fs::path fifo = m_Dir / "remote.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(Play("--remote-config " + fifo.string()), 0) << m_Log;
  EXPECT_TRUE(Logged("cannot read " + fifo.string() + ": it is a FIFO, not a file; every key keeps its default"))
      << m_Log;
  EXPECT_EQ(Save()["m_CurrentLevelIndex"], 1);
}

// (A run speed below its range is played at the least speed, whose level lasts minutes of game
// time: tests/app/ReplayTest plays its first seconds.)
TEST_F(ProbesTest, RemoteValuesOutsideTheirLimitsArePlayedWithTheValueUsedInstead) {
  WriteFile(m_Dir / "remote.json",
            R"({"Parameters": {"m_SavePeriod": 0, "m_RotationAxis": 9}, "LevelOrder": {"m_LevelList": []}})");
  ASSERT_EQ(Play("--remote-config " + (m_Dir / "remote.json").string()), 0) << m_Log;
  EXPECT_TRUE(Logged("field \"m_SavePeriod\": 0 is below the least allowed value 1; 1 is used instead")) << m_Log;
  EXPECT_TRUE(Logged("field \"m_RotationAxis\": 9 is not a value of this enumeration; 2 is kept")) << m_Log;
  EXPECT_TRUE(Logged("Remote \"LevelOrder\" names no level; the level order stays as it was")) << m_Log;
  EXPECT_EQ(Save()["m_CurrentLevelIndex"], 1);  // the level ended; the next start plays on
  // The empty level order alone: the next start plays on.
  WriteFile(m_Dir / "order.json", R"({"LevelOrder": {"m_LevelList": []}})");
  ASSERT_EQ(Play("--remote-config " + (m_Dir / "order.json").string()), 0) << m_Log;
  EXPECT_EQ(Save()["m_CurrentLevelIndex"], 2);
}

TEST_F(ProbesTest, ASavedNumberPastItsFieldIsClampedAndPlayedOn) {
  WriteFile(m_DataDir / "data.json",
            R"({"m_CurrentLevelIndex": 2147483647, "m_LevelLoopCount": 1e300,
                "m_Currencies": {"m_Coin": {"m_Value": 1e300}}, "m_NextVersion": {"kept": true}})");
  ASSERT_EQ(Play(), 0) << m_Log;
  EXPECT_TRUE(
      Logged("field \"m_CurrentLevelIndex\": 2147483647 is above the most allowed value 1000000; 1000000 is "
             "used instead"))
      << m_Log;
  EXPECT_TRUE(Logged("field \"m_LevelLoopCount\": 1e+300 is above")) << m_Log;
  EXPECT_TRUE(Logged("field \"m_Currencies.m_Coin.m_Value\": 1e+300 is above")) << m_Log;
  const nlohmann::json save = Save();
  // The level at the highest index a save holds is played again: one more would be read back
  // as this one at the next start.
  EXPECT_EQ(save["m_CurrentLevelIndex"], 1000000);
  EXPECT_LE(save["m_Currencies"]["m_Coin"]["m_Value"].get<int64_t>(), 1000000000000000);
  EXPECT_EQ(save["m_NextVersion"]["kept"], true);  // a newer version's keys survive
  for (const auto& entry : fs::directory_iterator(m_DataDir))
    EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
}

TEST_F(ProbesTest, ALinkAtTheTemporaryNameIsNeverWrittenThrough) {
  WriteFile(m_Dir / "victim.txt", "untouched");
  fs::create_symlink(m_Dir / "victim.txt", m_DataDir / "data.json.tmp");
  ASSERT_EQ(Play(), 0) << m_Log;
  EXPECT_EQ(ReadFile(m_Dir / "victim.txt"), "untouched");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_DataDir / "data.json")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(m_DataDir / "data.json.tmp")));  // the leftover link went
  EXPECT_EQ(Save()["m_CurrentLevelIndex"], 1);
}

TEST_F(ProbesTest, ADataFolderThatCannotBeWrittenIsSaidAndTheExitCodeSaysSo) {
  // A file where a folder of the path should be: nothing can be written there, whoever runs it.
  WriteFile(m_Dir / "file", "in the way");
  m_DataDir = m_Dir / "file" / "data";
  EXPECT_EQ(Play(), 3) << m_Log;
  EXPECT_TRUE(Logged("cannot be written")) << m_Log;
  EXPECT_TRUE(Logged("the game plays, but its progress will not be saved")) << m_Log;
  EXPECT_TRUE(Logged("Player Data Can't Save")) << m_Log;
  // The last line says it again.
  EXPECT_NE(m_Log.rfind("The progress of this session was not saved"), std::string::npos) << m_Log;
}

// A layout's track far out of any course (its float positions would be metres apart there) is
// a load error: the game says why, passes the level over and plays the next one.
TEST_F(ProbesTest, ExtremeTrackCoordinatesLeaveTheLevelOutAndTheNextOnePlays) {
  const fs::path assets = OwnAssets();
  Edit(assets / "levels" / "Level1.json", "[-9, 0, 60]", "[4e30, 0, 60]");
  ASSERT_EQ(Play(), 0) << m_Log;
  EXPECT_TRUE(
      Logged("levels/Level1.json: track[2]: a control point is [x, y, z] within 100000 m of the start, "
             "got [4e+30,0,60]"))
      << m_Log;
  EXPECT_TRUE(Logged("playing the next level, \"Level2\", instead")) << m_Log;
  EXPECT_EQ(Save()["m_CurrentLevelIndex"], 2);  // Level2 played and won
}

// A template that holds itself, standing on a level's track: each inner instance is left out
// with a line, and the level plays.
TEST_F(ProbesTest, ATemplateThatContainsItselfIsLeftOutAndTheLevelPlays) {
  const fs::path assets = OwnAssets();
  WriteFile(assets / "templates" / "Hydra.json",
            R"({"name": "Hydra", "components": [{"type": "TrackPlacement"}],
                "children": [{"template": "Hydra"}, {"template": "Hydra"}, {"template": "Hydra"}]})");
  Edit(assets / "levels" / "Level1.json", "\"groups\": [",
       "\"groups\": [{\"at\": 10, \"objects\": [{\"template\": \"Hydra\", \"offset\": 4}]},");
  ASSERT_EQ(Play(), 0) << m_Log;
  EXPECT_EQ(Count("template \"Hydra\" contains itself: Hydra -> Hydra; the inner instance is left out"), 3u) << m_Log;
  EXPECT_FALSE(Logged("could not be loaded")) << m_Log;
  EXPECT_EQ(Save()["m_CurrentLevelIndex"], 1);
}

TEST_F(ProbesTest, AStartUpSceneWithoutItsGameManagerIsAFatalErrorWithTheReason) {
  const fs::path assets = OwnAssets();
  WriteFile(assets / "scenes" / "LoaderScene.json", R"({"objects": [{"name": "Main Camera", "tag": "MainCamera"}]})");
  EXPECT_EQ(Play(), 1) << m_Log;
  EXPECT_TRUE(Logged("orvane: the start-up scene holds no GameManager, so the game cannot start")) << m_Log;
}

}  // namespace
