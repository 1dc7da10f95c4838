#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/services/Analytics.h"
#include "engine/services/PersistentData.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;

namespace {

class AnalyticsTest : public Orvane::Testing::EngineFixture {
 protected:
  AnalyticsTest() {
    m_Dir = std::filesystem::temp_directory_path() / ("orvane-analytics-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_Dir);
    PersistentData::SetFolder(m_Dir);
  }
  ~AnalyticsTest() override {
    Analytics::SetSizeCap(0);
    std::filesystem::remove_all(m_Dir);
  }
  std::vector<std::string> Lines(const std::string& name) const {
    std::ifstream in(m_Dir / name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::filesystem::path m_Dir;
};

// Past its cap the file moves aside (replacing the older one): the newest reports stay, the two
// files never hold more than twice the cap, and no report is cut.
TEST_F(AnalyticsTest, TheFileRotatesAtItsCapKeepingTheNewestReports) {
  const std::string line = R"({"kind":"level_start","level":1000})";  // one line, 36 bytes with its line feed
  Analytics::SetSizeCap(10 * (line.size() + 1));
  for (int level = 1000; level < 1025; ++level) Analytics::LevelStart(level);
  const std::vector<std::string> current = Lines(Analytics::FileName());
  const std::vector<std::string> older = Lines(Analytics::RotatedFileName());
  // 25 reports, ten to a file: 1000-1009 went, 1010-1019 were moved aside, 1020-1024 are current.
  ASSERT_EQ(older.size(), 10u);
  ASSERT_EQ(current.size(), 5u);
  EXPECT_EQ(older.front(), R"({"kind":"level_start","level":1010})");
  EXPECT_EQ(current.front(), R"({"kind":"level_start","level":1020})");
  EXPECT_EQ(current.back(), R"({"kind":"level_start","level":1024})");
  EXPECT_LE(std::filesystem::file_size(m_Dir / Analytics::FileName()), 10 * (line.size() + 1));
}

// A file left by an earlier run counts towards the cap from its first report on.
TEST_F(AnalyticsTest, AnEarlierRunsFileCountsTowardsTheCap) {
  const std::string line = R"({"kind":"level_start","level":1})";
  ASSERT_TRUE(PersistentData::EnsureFolder());
  {
    std::ofstream earlier(m_Dir / Analytics::FileName());
    for (int i = 0; i < 4; ++i) earlier << line << '\n';
  }
  Analytics::SetSizeCap(4 * (line.size() + 1));
  Analytics::LevelStart(2);
  EXPECT_EQ(Lines(Analytics::RotatedFileName()).size(), 4u);
  EXPECT_EQ(Lines(Analytics::FileName()), std::vector<std::string>{R"({"kind":"level_start","level":2})"});
}

// A folder where the older file goes cannot be replaced: the reports start again from empty, so
// the file still never grows past its cap, and the folder is left as it was.
TEST_F(AnalyticsTest, AFolderInTheWayOfTheRotationDoesNotLetTheFileGrow) {
  const std::string line = R"({"kind":"level_start","level":1000})";
  const size_t cap = 10 * (line.size() + 1);
  Analytics::SetSizeCap(cap);
  std::filesystem::create_directories(m_Dir / Analytics::RotatedFileName() / "kept");
  for (int level = 1000; level < 1100; ++level) Analytics::LevelStart(level);
  EXPECT_LE(std::filesystem::file_size(m_Dir / Analytics::FileName()), cap);
  EXPECT_TRUE(std::filesystem::is_directory(m_Dir / Analytics::RotatedFileName() / "kept"));
  EXPECT_EQ(Lines(Analytics::FileName()).back(), R"({"kind":"level_start","level":1099})");
  EXPECT_EQ(m_Log.Count("could not be moved to"), 1u);
}

}  // namespace
