#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/Recording.h"
#include "tests/app/GameProcess.h"

using Orvane::App::Recording;
using Orvane::Testing::GameProcess;
using Orvane::Testing::TestFolder;

namespace {

// The end state hash a run logged at quit, or "".
std::string EndHash(const std::string& log) {
  std::smatch match;
  static const std::regex line("End state hash ([0-9a-f]{16}) after ([0-9]+) frames");
  return std::regex_search(log, match, line) ? match[1].str() : std::string();
}

std::string ReadBytes(const std::string& path) { return GameProcess::Read(path); }
void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class ReplayTest : public ::testing::Test {
 protected:
  ReplayTest() : m_Folder(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}
  // Two levels of the bot headless, recorded, on a save from an earlier run and a remote
  // configuration: the replay must bring both along.
  std::string Record() {
    std::filesystem::create_directories(m_Folder / "data");
    std::ofstream(m_Folder / "data/data.json") << R"({"m_CurrentLevelIndex":1})";
    std::ofstream(m_Folder / "remote.json") << R"({"Parameters": {"m_RunnerSpeed": 9.0}})";
    std::string err;
    EXPECT_EQ(
        GameProcess::Run(m_Folder.Path() / "record",
                         {"--headless", "--autoplay", "--levels", "2", "--seed", "7", "--data-dir", m_Folder / "data",
                          "--remote-config", m_Folder / "remote.json", "--record", m_Folder / "run.bin"},
                         &err),
        0)
        << err;
    return EndHash(err);
  }
  int Replay(const std::string& file, std::string& err) {
    return GameProcess::Run(m_Folder.Path() / "replay", {"--headless", "--replay", file}, &err);
  }
  TestFolder m_Folder;
};

// A replay (no bot, no save of the player's, no configuration file) reproduces the recorded run
// exactly, and leaves the player's save alone.
TEST_F(ReplayTest, AReplayEndsInTheRecordedStateAndTouchesNoSave) {
  const std::string recorded = Record();
  ASSERT_EQ(recorded.size(), 16u);
  const std::string save = ReadBytes(m_Folder / "data/data.json");
  std::string err;
  ASSERT_EQ(Replay(m_Folder / "run.bin", err), 0) << err;
  EXPECT_EQ(EndHash(err), recorded) << err;
  EXPECT_NE(err.find("The replay ends in the recorded end state"), std::string::npos) << err;
  EXPECT_EQ(err.find("warning"), std::string::npos) << err;
  EXPECT_EQ(ReadBytes(m_Folder / "data/data.json"), save);
  Recording recording;
  std::string error;
  ASSERT_TRUE(Recording::Load(m_Folder / "run.bin", recording, error)) << error;
  EXPECT_EQ(recording.m_Seed, 7u);
  EXPECT_EQ(recording.m_Save, std::optional<std::string>(R"({"m_CurrentLevelIndex":1})"));
  EXPECT_NE(recording.m_RemoteConfig.value_or("").find("m_RunnerSpeed"), std::string::npos);
  EXPECT_GT(recording.m_Events.size(), 20u);  // the bot's taps and drags
}

// Another build or other assets may play the same input differently: the replay says so before
// it starts, and says whether it reached the recorded end.
TEST_F(ReplayTest, AReplayOfAnotherBuildOrOtherAssetsSaysSo) {
  Record();
  Recording recording;
  std::string error;
  ASSERT_TRUE(Recording::Load(m_Folder / "run.bin", recording, error)) << error;
  // The build id and the assets hash, rewritten in place (same lengths).
  std::string bytes = ReadBytes(m_Folder / "run.bin");
  const size_t build = bytes.find(recording.m_Build);
  ASSERT_NE(build, std::string::npos);
  bytes[build] = bytes[build] == '0' ? '1' : '0';
  bytes[build + recording.m_Build.size()] ^= 0x5A;
  WriteBytes(m_Folder / "other.bin", bytes);
  std::string err;
  Replay(m_Folder / "other.bin", err);
  EXPECT_NE(err.find("made by another build"), std::string::npos) << err;
  EXPECT_NE(err.find("made with other assets"), std::string::npos) << err;
}

// A recording cut anywhere (a killed run) plays its whole frames and says it has no end to
// compare; bytes that are no recording are one line and exit 1.
TEST_F(ReplayTest, ACutRecordingPlaysWhatItHoldsAndGarbageIsRefused) {
  Record();
  const std::string bytes = ReadBytes(m_Folder / "run.bin");
  WriteBytes(m_Folder / "cut.bin", bytes.substr(0, bytes.size() * 2 / 3 + 3));
  std::string err;
  EXPECT_EQ(Replay(m_Folder / "cut.bin", err), 0) << err;
  EXPECT_NE(err.find("cut short"), std::string::npos) << err;
  EXPECT_EQ(EndHash(err).size(), 16u);

  for (const std::string& garbage : {std::string("not a recording"), bytes.substr(0, 10), std::string()}) {
    WriteBytes(m_Folder / "garbage.bin", garbage);
    EXPECT_EQ(Replay(m_Folder / "garbage.bin", err), 1);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("cannot be played"), std::string::npos) << err;
  }
}

// A remote run speed of 0 once gave a level that never ended and said nothing: the speed is now
// held to its range with a warning naming the key, and the squad runs at the least speed allowed
// (1 m/s), so the level ends by itself. Thirty seconds of game time in fixed frames tell; that
// any frame time then crosses the finish, and that a squad stalled for another reason fails its
// level, is tests/game/ending's.
TEST_F(ReplayTest, ARunSpeedOfZeroIsRefusedWithAWarningAndTheSquadRunsAtTheLeastSpeed) {
  std::ofstream(m_Folder / "remote.json") << R"({"Parameters": {"m_RunnerSpeed": 0}})";
  std::string err;
  ASSERT_EQ(GameProcess::Run(m_Folder.Path() / "run",
                             {"--headless", "--autoplay", "--levels", "1", "--fixed-dt", "0.1", "--frames", "300",
                              "--data-dir", m_Folder / "data", "--remote-config", m_Folder / "remote.json"},
                             &err, nullptr, {}, 280.0),
            0)
      << err;
  EXPECT_NE(err.find(R"(field "m_RunnerSpeed": 0 is below the least allowed value 1; 1 is used instead)"),
            std::string::npos)
      << err;
  std::smatch match;
  ASSERT_TRUE(std::regex_search(err, match, std::regex("after 300 frames .*squad at ([0-9.]+)"))) << err;
  // The run starts a few frames in, after the screens the bot taps through.
  const double along = std::stod(match[1].str());
  EXPECT_GT(along, 25.0) << "the squad stood still";
  EXPECT_LT(along, 31.0) << "not the least speed";
}

}  // namespace
