#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/services/ReportQueue.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;

namespace {

class ReportQueueTest : public Orvane::Testing::EngineFixture {
 protected:
  ReportQueueTest() {
    m_Dir = std::filesystem::temp_directory_path() / ("orvane-queue-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_Dir);
  }
  ~ReportQueueTest() override { std::filesystem::remove_all(m_Dir); }
  // A run of the game: a writer of its own, which starts a segment of its own.
  void Run(int reports, int first = 0) {
    ReportQueue::Writer writer;
    std::string error;
    ASSERT_TRUE(writer.Open(m_Dir, error)) << error;
    for (int i = first; i < first + reports; ++i)
      ASSERT_TRUE(writer.Append("{\"kind\":\"n\",\"level\":" + std::to_string(i) + "}", error)) << error;
  }
  std::filesystem::path m_Dir;
};

// What the collector gets is what was appended, in order, once: a batch not acknowledged comes
// back with the same id and the same reports, also to a new reader (a restart), and an
// acknowledged one never comes back.
TEST_F(ReportQueueTest, ABatchInFlightComesBackWholeUnderItsIdUntilAcknowledged) {
  Run(5);
  ReportQueue::Reader reader(m_Dir);
  auto first = reader.Next(3, 1 << 20);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->m_Reports.size(), 3u);
  EXPECT_EQ(first->m_Reports[0], R"({"kind":"n","level":0})");
  // The game writes more before the answer comes; the batch in flight stays as it was.
  Run(2, 5);
  ReportQueue::Reader restarted(m_Dir);
  auto again = restarted.Next(100, 1 << 20);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->m_Id, first->m_Id);
  EXPECT_EQ(again->m_Reports, first->m_Reports);
  EXPECT_EQ(again->m_Id.rfind(restarted.ClientId() + "-", 0), 0u);
  restarted.Acknowledge(*again);
  std::vector<std::string> rest;
  while (auto batch = restarted.Next(100, 1 << 20)) {
    EXPECT_NE(batch->m_Id, first->m_Id);
    rest.insert(rest.end(), batch->m_Reports.begin(), batch->m_Reports.end());
    restarted.Acknowledge(*batch);
  }
  ASSERT_EQ(rest.size(), 4u);
  EXPECT_EQ(rest.back(), R"({"kind":"n","level":6})");
  EXPECT_EQ(restarted.CountWaiting(), 0u);
  EXPECT_FALSE(ReportQueue::Reader(m_Dir).Next(100, 1 << 20));
}

// Past the cap the oldest reports go first, and the next batch says how many went; a line a
// kill cut short is counted the same way, never sent.
TEST_F(ReportQueueTest, TheOldestGoPastTheCapAndTheNextBatchCountsThem) {
  const std::string report = "{\"kind\":\"n\",\"level\":1,\"pad\":\"" + std::string(200, 'x') + "\"}";
  const uint64_t perSegment = ReportQueue::SEGMENT_BYTES / (report.size() + 1) + 1;
  {
    ReportQueue::Writer writer;
    std::string error;
    ASSERT_TRUE(writer.Open(m_Dir, error));
    for (uint64_t i = 0; i < perSegment * 3; ++i) ASSERT_TRUE(writer.Append(report, error));
  }
  // A run killed in the middle of a line.
  {
    ReportQueue::Writer writer;
    std::string error;
    ASSERT_TRUE(writer.Open(m_Dir, error));
    ASSERT_TRUE(writer.Append(report, error));
  }
  for (const auto& entry : std::filesystem::directory_iterator(m_Dir))
    if (ReportQueue::SegmentNumber(entry.path().filename().string()) == 4u)
      std::ofstream(entry.path(), std::ios::app) << "{\"kind\":\"torn";
  Run(1);
  ReportQueue::Reader reader(m_Dir, ReportQueue::SEGMENT_BYTES * 2);
  uint64_t sent = 0, dropped = 0;
  while (auto batch = reader.Next(50, 1 << 20)) {
    sent += batch->m_Reports.size();
    dropped += batch->m_Dropped;
    reader.Acknowledge(*batch);
  }
  EXPECT_GT(dropped, 0u);
  // Every report appended is sent or counted; the torn line is counted too.
  EXPECT_EQ(sent + dropped, perSegment * 3 + 1 + 1 + 1);
}

}  // namespace
