/*
 * Runs the game's own executable as a child process, lets its bot play one level, and checks the
 * JSON figures the run leaves behind. The fixture gives the run an empty directory and removes it
 * afterwards; Play fills that directory and returns the exit code and the log. The test reads the
 * file only after a clean exit, looks at its shape first, and then holds the figures against each
 * other.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

struct GameRun {
  // Stays -1 unless the process ended by itself, so a run that was killed cannot look like exit
  // code 0.
  int exitCode = -1;
  std::string log;
};

// The shell sends the child's error stream to log.txt. std::system waits for the command to end,
// so the log is complete when it is read back.
GameRun Play(const std::filesystem::path& dir, const std::string& statsPath) {
  const std::string command = std::string(ORVANE_BINARY) + " --headless --autoplay --levels 1 --fixed-dt 0.0166667" +
                              " --log-level warning --data-dir " + (dir / "data").string() + " --stats " + statsPath +
                              " 2> " + (dir / "log.txt").string();
  GameRun run;
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not an exit code; WEXITSTATUS has a meaning only when
  // WIFEXITED holds.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(dir / "log.txt");
  std::stringstream text;
  text << in.rdbuf();
  run.log = text.str();
  return run;
}

class StatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's files;
    // remove_all clears what an earlier process with the same id left.
    m_Dir = std::filesystem::temp_directory_path() / ("orvane-stats-" + std::to_string(getpid()));
    std::filesystem::remove_all(m_Dir);
    std::filesystem::create_directories(m_Dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_Dir); }
  std::filesystem::path m_Dir;
};

// A bot's level headless: the file's shape, its sums, and no heap allocation in a steady frame
// (the engine's and the game's own, the allocation hook being linked into the executable).
TEST_F(StatsTest, ALevelWritesItsFiguresAndPlayAllocatesNothing) {
  const std::filesystem::path file = m_Dir / "stats.json";
  const GameRun run = Play(m_Dir, file.string());
  // Fatal, with the log as its message: without a complete stats file the parse below would throw
  // and hide the cause.
  ASSERT_EQ(run.exitCode, 0) << run.log;
  std::ifstream in(file);
  const nlohmann::json stats = nlohmann::json::parse(in);
  for (const char* key : {"frames", "fixed_steps", "steady_frames", "heap_allocations_per_steady_frame",
                          "driver_heap_allocations_per_steady_frame", "other_thread_heap_allocations_per_steady_frame",
                          "draw_calls_per_frame", "gl_state_changes_per_frame"})
    EXPECT_TRUE(stats[key].is_number()) << key;
  const nlohmann::json& heap = stats["heap_allocations"];
  for (const char* key : {"game_and_engine", "driver", "other_threads", "worst_frame"})
    EXPECT_TRUE(heap["steady"][key].is_number_unsigned()) << key;
  for (const char* kind : {"loading", "saving", "quality_steps"}) {
    EXPECT_TRUE(heap[kind]["frames"].is_number_integer()) << kind;
    EXPECT_TRUE(heap[kind]["total"].is_number_unsigned()) << kind;
  }
  // Fatal, because the zeros expected below would prove nothing if allocations were not counted.
  ASSERT_TRUE(heap["counted"].get<bool>());
  EXPECT_FALSE(stats["rendered"].get<bool>());

  const int64_t frames = stats["frames"], steady = stats["steady_frames"];
  EXPECT_EQ(frames, steady + heap["loading"]["frames"].get<int64_t>() + heap["saving"]["frames"].get<int64_t>() +
                        heap["quality_steps"]["frames"].get<int64_t>());
  EXPECT_GT(steady, 1000);  // the level's play
  // Loading does allocate, so a total above zero shows that the counter sees allocations at all.
  EXPECT_GT(heap["loading"]["total"].get<uint64_t>(), 0u);
  // Frames of 1/60 s and fixed steps of 0.02 s: five steps every six frames.
  EXPECT_NEAR(stats["fixed_steps"].get<double>(), frames * 5.0 / 6.0, 2.0);

  EXPECT_EQ(stats["heap_allocations_per_steady_frame"].get<double>(), 0.0);
  EXPECT_EQ(heap["steady"]["game_and_engine"].get<uint64_t>(), 0u);
  EXPECT_EQ(heap["steady"]["worst_frame"].get<uint64_t>(), 0u);
  EXPECT_EQ(stats["draw_calls_per_frame"].get<double>(), 0.0);

  const double p50 = stats["frame_ms"]["p50"], p99 = stats["frame_ms"]["p99"];
  EXPECT_GT(p50, 0.0);
  EXPECT_LE(p50, p99);

  // The play frames are a part of the steady ones: their processor time, apart from the
  // waiting screens', lies within the whole run's.
  ASSERT_EQ(stats["play"].size(), 1u);
  const nlohmann::json& play = stats["play"][0];
  EXPECT_EQ(play["level"].get<int>(), 1);
  EXPECT_GT(play["frames"].get<int64_t>(), 0);
  EXPECT_LE(play["frames"].get<int64_t>(), steady);
  const double playMedian = play["frame_cpu_ms"]["p50"], playWorst = play["frame_cpu_ms"]["max"];
  EXPECT_GT(playMedian, 0.0);
  EXPECT_LE(playMedian, playWorst);
  // The maximum of a part cannot exceed that of the whole; medians have no such order, so they are
  // not compared.
  EXPECT_LE(playWorst, stats["frame_cpu_ms"]["max"].get<double>());
}

}  // namespace
