#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Json.h"
#include "engine/services/Analytics.h"
#include "engine/services/PersistentData.h"
#include "engine/services/RemoteConfig.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;

namespace {

class ServicesTest : public Orvane::Testing::EngineFixture {
 protected:
  ServicesTest() {
    m_Dir = std::filesystem::temp_directory_path() / ("orvane-services-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_Dir);
    PersistentData::SetFolder(m_Dir);
  }
  ~ServicesTest() override { std::filesystem::remove_all(m_Dir); }
  std::filesystem::path m_Dir;
};

TEST_F(ServicesTest, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(PersistentData::EnsureFolder());
  const auto path = m_Dir / "save.json";
  std::string error, text;
  ASSERT_TRUE(PersistentData::WriteAtomic(path, "first", error)) << error;
  ASSERT_TRUE(PersistentData::WriteAtomic(path, "second", error)) << error;
  ASSERT_TRUE(PersistentData::ReadAll(path, text, error));
  EXPECT_EQ(text, "second");
  EXPECT_FALSE(std::filesystem::exists(m_Dir / "save.json.tmp"));
}

TEST_F(ServicesTest, FailedWriteKeepsTheOldFile) {
  ASSERT_TRUE(PersistentData::EnsureFolder());
  const auto path = m_Dir / "save.json";
  std::string error, text;
  ASSERT_TRUE(PersistentData::WriteAtomic(path, "kept", error));
  // A folder where the temporary file must go makes every write fail.
  std::filesystem::create_directory(m_Dir / "save.json.tmp");
  EXPECT_FALSE(PersistentData::WriteAtomic(path, "lost", error));
  EXPECT_FALSE(error.empty());
  ASSERT_TRUE(PersistentData::ReadAll(path, text, error));
  EXPECT_EQ(text, "kept");
}

TEST_F(ServicesTest, AnalyticsAppendsOneLinePerReport) {
  Analytics::LevelStart(1);
  Analytics::Transaction("coin", 2, -30, 70, "incremental_Damage_payout");
  Analytics::Event("btn_taptoplay_tapped", 1);
  Analytics::Event("say \"hi\"\\\n\x01", 3);
  std::ifstream in(m_Dir / "analytics.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], R"({"kind":"level_start","level":1})");
  EXPECT_EQ(
      lines[1],
      R"({"kind":"transaction","level":2,"currency":"coin","amount":-30,"balance":70,"source":"incremental_Damage_payout"})");
  EXPECT_EQ(lines[2], R"({"kind":"event","level":1,"name":"btn_taptoplay_tapped"})");
  EXPECT_EQ(lines[3], R"({"kind":"event","level":3,"name":"say \"hi\"\\\n\u0001"})");
}

TEST_F(ServicesTest, RemoteConfigAnswersObjectsStringsAndDefaults) {
  ASSERT_TRUE(RemoteConfig::LoadText(R"({"Parameters": {"m_SavePeriod": 5},
                                         "LevelOrder": "{\"m_LevelList\":[\"A\"]}"})",
                                     "test"));
  EXPECT_EQ(RemoteConfig::GetString("Parameters", "d"), R"({"m_SavePeriod":5})");
  EXPECT_EQ(RemoteConfig::GetString("LevelOrder", "d"), R"({"m_LevelList":["A"]})");
  EXPECT_EQ(RemoteConfig::GetString("Incremental", "default text"), "default text");
  EXPECT_FALSE(RemoteConfig::LoadText("[1]", "test"));
  EXPECT_EQ(RemoteConfig::GetString("Parameters", "d"), "d");
  EXPECT_FALSE(RemoteConfig::LoadFile(m_Dir / "missing.json"));
  EXPECT_TRUE(m_Log.Contains("every key keeps its default"));
  RemoteConfig::Clear();
}

}  // namespace
