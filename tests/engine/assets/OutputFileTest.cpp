/*
 * Checks how OutputFile judges a path, opens a stream on it and replaces what is there, using real
 * files, links and FIFOs instead of mocks. Each test works in a folder of its own, emptied and
 * made before the test body and deleted after it. The tests first set up what stands at a path,
 * then call OutputFile, and last look both at the error text and at what is left on disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/OutputFile.h"

using Orvane::Engine::OutputFile;

namespace {

namespace fs = std::filesystem;

class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs going on at the same time apart, and the test name keeps the tests
    // of one process apart.
    m_Dir = fs::temp_directory_path() / ("orvane-output-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process that died before TearDown may have left a folder under the same name; its files
    // would make mkfifo or create_symlink fail.
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
  }
  void TearDown() override { fs::remove_all(m_Dir); }
  // A file that cannot be opened reads as empty text, so comparing with non-empty text also proves
  // that the file exists.
  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path m_Dir;
};

// What is at an output's path decides whether it may be written, before anything is opened.
TEST_F(OutputFileTest, OnlyAPlainFileOrAFreeNameInAFolderTakesAnOutput) {
  fs::create_directories(m_Dir / "folder");
  ASSERT_EQ(::mkfifo((m_Dir / "fifo").c_str(), 0600), 0);
  std::ofstream(m_Dir / "file") << "old";
  fs::create_symlink(m_Dir / "file", m_Dir / "link");
  // The target is never created: the link itself exists, but following it finds nothing.
  fs::create_symlink(m_Dir / "nothing", m_Dir / "dangling");
  const struct {
    fs::path path;
    const char* problem;  // nullptr: accepted
  } cases[] = {
      {m_Dir / "file", nullptr},
      {m_Dir / "link", nullptr},
      {m_Dir / "new", nullptr},
      {m_Dir / "folder", "it is a folder, not a file"},
      {m_Dir / "fifo", "it is a FIFO, not a file"},
      {"/dev/null", "it is a device, not a file"},
      {m_Dir / "dangling", "it is a link to nothing"},
      {m_Dir / "missing" / "new", "does not exist"},
      {m_Dir / "file" / "new", "is not a folder"},
  };
  for (const auto& c : cases) {
    const auto problem = OutputFile::Problem(c.path);
    if (!c.problem) {
      // The message is evaluated only when the expectation fails, which is when problem holds a
      // value to dereference.
      EXPECT_FALSE(problem) << c.path << ": " << *problem;
      continue;
    }
    ASSERT_TRUE(problem) << c.path;
    EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
  }
}

// A FIFO opened for writing waits for a reader; the stream refuses it at once instead.
TEST_F(OutputFileTest, AStreamIsNeverOpenedOnAFifoOrADevice) {
  ASSERT_EQ(::mkfifo((m_Dir / "fifo").c_str(), 0600), 0);
  std::string error;
  const auto start = std::chrono::steady_clock::now();
  // Nothing here opens the FIFO for reading, so a plain blocking open for writing would not
  // return.
  EXPECT_EQ(OutputFile::OpenStream(m_Dir / "fifo", error), nullptr);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_NE(error.find("a FIFO"), std::string::npos) << error;
  EXPECT_EQ(OutputFile::OpenStream("/dev/null", error), nullptr);
  EXPECT_NE(error.find("a device"), std::string::npos) << error;
  // The old text is longer than the new one, so a stream that did not truncate would leave
  // "newolder and longer text".
  std::ofstream(m_Dir / "file") << "an older and longer text";
  std::FILE* file = OutputFile::OpenStream(m_Dir / "file", error);
  ASSERT_NE(file, nullptr) << error;
  std::fputs("new", file);
  // Closing flushes the buffered text; Read opens the file separately and would not see it before.
  std::fclose(file);
  EXPECT_EQ(Read(m_Dir / "file"), "new");
}

// Replacing goes through a new file of its own: a link left at a temporary name is never written
// through, and what is not a file is never replaced.
TEST_F(OutputFileTest, ReplacingNeverWritesThroughALinkNorReplacesADevice) {
  std::ofstream(m_Dir / "victim") << "untouched";
  // All three links lead to the same victim, so writing through any one of them would change its
  // text.
  for (const char* name : {"out.tmp-AAAAAA", "out.tmp-", "out.tmp"}) fs::create_symlink(m_Dir / "victim", m_Dir / name);
  std::string error;
  ASSERT_TRUE(OutputFile::Replace(m_Dir / "out", "whole", error)) << error;
  EXPECT_EQ(Read(m_Dir / "out"), "whole");
  EXPECT_EQ(Read(m_Dir / "victim"), "untouched");
  ASSERT_EQ(::mkfifo((m_Dir / "fifo").c_str(), 0600), 0);
  EXPECT_FALSE(OutputFile::Replace(m_Dir / "fifo", "x", error));
  EXPECT_NE(error.find("it is a FIFO"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_fifo(m_Dir / "fifo"));
  size_t temporaries = 0;
  // Counts names that begin with "fifo.tmp": a refused replacement must leave no temporary file
  // beside its target.
  for (const auto& entry : fs::directory_iterator(m_Dir))
    temporaries += entry.path().filename().string().rfind("fifo.tmp", 0) == 0;
  EXPECT_EQ(temporaries, 0u);
}

}  // namespace
