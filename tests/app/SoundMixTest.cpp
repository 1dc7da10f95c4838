// Three levels by the bot, headless, on SDL's disk driver: the mixed samples land in a file,
// and the debug log says when each sound began and how long it lasts. The music is turned down
// (its group at 0 in a copy of the assets), so whatever the file holds is the game's sounds.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int RATE = 48000;
// Quieter than this (RMS) is silence; the softest sound of the game peaks far above it.
constexpr double SILENT = 1e-3;
// How late a sound may be heard after a stalled frame: the pacer holds a frame for a quarter of
// a second at most, and a stall rarely lasts longer.
constexpr double LATE = 0.3;

struct Sound {
  std::string name;
  double start = 0.0, length = 0.0;
};

class SoundMixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Dir = fs::temp_directory_path() / ("orvane-mix-" + std::to_string(getpid()));
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
    fs::copy(ORVANE_TEST_ASSETS_DIR, m_Dir / "assets", fs::copy_options::recursive);
    const fs::path mixer = m_Dir / "assets" / "sounds" / "Mixer.json";
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(mixer));
    for (auto& group : settings["m_Groups"])
      if (group["m_Name"] == "Music") group["m_Volume"] = 0.0;
    std::ofstream(mixer) << settings.dump();
  }
  void TearDown() override { fs::remove_all(m_Dir); }

  // RMS of the left channel over [from, to) seconds.
  double Level(double from, double to) const {
    const auto a = static_cast<size_t>(std::max(0.0, from) * RATE), b = static_cast<size_t>(std::max(0.0, to) * RATE);
    double sum = 0.0;
    size_t count = 0;
    for (size_t i = a; i < b && 2 * i < m_Samples.size(); ++i, ++count) sum += m_Samples[2 * i] * m_Samples[2 * i];
    return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
  }
  // Whether a logged sound is playing anywhere in [from, to).
  bool Sounding(double from, double to) const {
    for (const Sound& s : m_Sounds)
      if (s.start < to && s.start + s.length > from) return true;
    return false;
  }

  fs::path m_Dir;
  std::vector<float> m_Samples;
  std::vector<Sound> m_Sounds;
};

TEST_F(SoundMixTest, ThreeLevelsOnTheDiskDriverMixShotsHitsAndCoinsWhenTheyHappen) {
  const fs::path mix = m_Dir / "mix.raw", log = m_Dir / "log.txt", stats = m_Dir / "stats.json";
  // The disk driver waits 1 ms a buffer (about ten times the real pace), and the game keeps
  // pace with it.
  const std::string command = "SDL_AUDIODRIVER=disk SDL_DISKAUDIODELAY=1 SDL_DISKAUDIOFILE=" + mix.string() + " " +
                              ORVANE_BINARY + " --headless --autoplay --levels 3 --fixed-dt 0.0166667" +
                              " --log-level debug --assets " + (m_Dir / "assets").string() + " --data-dir " +
                              (m_Dir / "data").string() + " --stats " + stats.string() + " 2> " + log.string();
  const int status = std::system(command.c_str());
  std::ifstream logIn(log);
  std::stringstream text;
  text << logIn.rdbuf();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text.str();
  ASSERT_NE(text.str().find("Audio: 48000 Hz stereo"), std::string::npos) << text.str();
  ASSERT_NE(text.str().find("on the disk driver"), std::string::npos);

  std::map<std::string, int> counts;
  for (std::string line; std::getline(text, line);) {
    char name[64];
    double start = 0.0, length = 0.0;
    if (std::sscanf(line.c_str(), "sound %63s at %lf s for %lf s", name, &start, &length) == 3) {
      m_Sounds.push_back({name, start, length});
      ++counts[name];
    }
  }
  std::ifstream in(mix, std::ios::binary);
  const auto bytes = static_cast<size_t>(fs::file_size(mix));
  m_Samples.resize(bytes / sizeof(float));
  in.read(reinterpret_cast<char*>(m_Samples.data()), static_cast<std::streamsize>(m_Samples.size() * sizeof(float)));
  ASSERT_GT(m_Samples.size() / 2, static_cast<size_t>(100 * RATE)) << "three levels last well over 100 s";

  // Each sound is in the mix from the moment the game made it (at most a buffer later).
  for (const char* kind : {"Shot", "Hit", "Coin"}) {
    SCOPED_TRACE(kind);
    EXPECT_GE(counts[kind], 20);
    int heard = 0;
    for (const Sound& s : m_Sounds)
      if (s.name == kind && Level(s.start, s.start + std::min(s.length, 0.05)) > SILENT) ++heard;
    EXPECT_GE(heard, counts[kind] * 95 / 100);
  }
  // ... and not before: a sound that starts after a quiet moment (nothing logged playing for
  // 0.12 s, so the tail of one delayed by a short stall is not taken for it) has silence just
  // before it. The squad's shots leave few such moments in a level.
  int isolated = 0, quietBefore = 0;
  for (const Sound& s : m_Sounds) {
    if (Sounding(s.start - 0.12, s.start - 1e-4)) continue;
    ++isolated;
    if (Level(s.start - 0.05, s.start - 0.01) < SILENT) ++quietBefore;
  }
  EXPECT_GE(isolated, 10);
  EXPECT_GE(quietBefore, isolated * 9 / 10);
  // Where nothing plays (give or take a buffer and a fade), the mix is silent. A frame that
  // stalls (a level's load, a sound's first play, a busy machine) lets the device run ahead of
  // the game, and the sounds of the next moments land that much late: short bursts of sound
  // just after logged ones. A sound the log missed is heard away from every logged one, and one
  // that never stopped holds on.
  const double seconds = static_cast<double>(m_Samples.size() / 2) / RATE;
  int quiet = 0, unexplained = 0;
  double burst = 0.0, longest = 0.0;
  for (double t = 0.5; t + 0.01 < seconds; t += 0.01) {
    if (Sounding(t - 0.03, t + 0.04)) {
      burst = 0.0;
      continue;
    }
    ++quiet;
    if (Level(t, t + 0.01) < SILENT) {
      burst = 0.0;
      continue;
    }
    longest = std::max(longest, burst += 0.01);
    if (!Sounding(t - LATE, t)) ++unexplained;
  }
  EXPECT_GE(quiet, 100);
  EXPECT_LE(unexplained, 2) << "sounds heard away from every logged sound";
  EXPECT_LE(longest, LATE + 1e-9) << "a sound held on where the log has none";

  // The audio thread mixed in the steady frames without one heap allocation.
  const nlohmann::json figures = nlohmann::json::parse(std::ifstream(stats));
  EXPECT_EQ(figures["heap_allocations"]["steady"]["other_threads"].get<uint64_t>(), 0u);
}

}  // namespace
