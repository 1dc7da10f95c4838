// Three levels by the bot, headless, on SDL's disk driver: the mixed samples land in a file,
// and the debug log says when each sound began on the game's clock, how long it lasts, and at
// which output frame the mixer began it. Positions are compared in output frames, never in
// clock times, so a game slower than the device (a busy machine) places its sounds as well.
// The music is turned down (its group at 0 in a copy of the assets), so whatever the file holds
// is the game's sounds.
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

struct Sound {
  std::string name;
  // Output frames: where the sound began, and how long it lasts.
  size_t start = 0, length = 0;
};

size_t Frames(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * RATE + 0.5); }
// How far a guess of a sound's output frame (from the clock times of its neighbours) may be off.
const size_t GUESS_MARGIN = Frames(0.3);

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

  // RMS of the left channel over the output frames [from, to).
  double Level(size_t from, size_t to) const {
    double sum = 0.0;
    size_t count = 0;
    for (size_t i = from; i < to && 2 * i < m_Samples.size(); ++i, ++count) sum += m_Samples[2 * i] * m_Samples[2 * i];
    return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
  }
  // Whether a logged sound is playing anywhere in the output frames [from, to), or may be: a
  // sound the log has no output frame for is taken to span its guessed place and a margin.
  bool Sounding(size_t from, size_t to) const {
    for (const Sound& s : m_Sounds)
      if (s.start < to && s.start + s.length > from) return true;
    for (const Sound& s : m_Guessed)
      if (s.start < to + GUESS_MARGIN && s.start + s.length + GUESS_MARGIN > from) return true;
    return false;
  }

  fs::path m_Dir;
  std::vector<float> m_Samples;
  std::vector<Sound> m_Sounds;
  std::vector<Sound> m_Guessed;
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

  // Each sound line, and where the mixer began each sound started on the game's clock at a time
  // (in the order they were started: the sounds of one time go to the earliest frames first).
  struct Logged {
    std::string name;
    double at = 0.0, length = 0.0;
  };
  std::vector<Logged> logged;
  std::multimap<long long, size_t> began;  // game time in 1/10000 s -> output frame
  for (std::string line; std::getline(text, line);) {
    char name[64];
    double at = 0.0, length = 0.0;
    unsigned long long frame = 0;
    if (std::sscanf(line.c_str(), "sound %63s at %lf s for %lf s", name, &at, &length) == 3)
      logged.push_back({name, at, length});
    else if (std::sscanf(line.c_str(), "audio: output frame %llu began a sound made at %lf s", &frame, &at) == 2)
      began.emplace(std::llround(at * 10000.0), static_cast<size_t>(frame));
  }
  std::map<std::string, int> counts;
  std::vector<const Logged*> unplaced;
  std::map<double, size_t> placedAt;  // clock time -> output frame of the placed sounds
  for (const Logged& l : logged) {
    const auto it = began.find(std::llround(l.at * 10000.0));
    if (it == began.end()) {
      unplaced.push_back(&l);
      continue;
    }
    m_Sounds.push_back({l.name, it->second, Frames(l.length)});
    placedAt.emplace(l.at, it->second);
    began.erase(it);
    ++counts[l.name];
  }
  EXPECT_LE(unplaced.size(), logged.size() / 100) << "sounds the output never began";
  // The few the output has no frame for (a level's first moments) still play: each is placed
  // by the clock time from the placed sound nearest before it (or after, for the first ones).
  for (const Logged* l : unplaced) {
    auto near = placedAt.upper_bound(l->at);
    if (near != placedAt.begin()) --near;
    if (near == placedAt.end()) continue;
    const double offset = (l->at - near->first) * RATE;
    const auto start = static_cast<size_t>(std::max(0.0, static_cast<double>(near->second) + offset));
    m_Guessed.push_back({l->name, start, Frames(l->length)});
  }
  std::ifstream in(mix, std::ios::binary);
  const auto bytes = static_cast<size_t>(fs::file_size(mix));
  m_Samples.resize(bytes / sizeof(float));
  in.read(reinterpret_cast<char*>(m_Samples.data()), static_cast<std::streamsize>(m_Samples.size() * sizeof(float)));
  ASSERT_GT(m_Samples.size() / 2, static_cast<size_t>(100 * RATE)) << "three levels last well over 100 s";

  // Each sound is in the mix from the frame the mixer began it.
  for (const char* kind : {"Shot", "Hit", "Coin"}) {
    SCOPED_TRACE(kind);
    EXPECT_GE(counts[kind], 20);
    int heard = 0;
    for (const Sound& s : m_Sounds)
      if (s.name == kind && Level(s.start, s.start + std::min(s.length, Frames(0.05))) > SILENT) ++heard;
    EXPECT_GE(heard, counts[kind] * 95 / 100);
  }
  // ... and not before: a sound that starts after a quiet moment (nothing logged playing) has
  // silence just before it. The squad's shots leave few such moments in a level.
  int isolated = 0, quietBefore = 0;
  for (const Sound& s : m_Sounds) {
    if (s.start < Frames(0.06) || Sounding(s.start - Frames(0.06), s.start)) continue;
    ++isolated;
    if (Level(s.start - Frames(0.05), s.start - Frames(0.01)) < SILENT) ++quietBefore;
  }
  EXPECT_GE(isolated, 10);
  EXPECT_GE(quietBefore, isolated * 9 / 10);
  // Where nothing plays (give or take a fade), the mix is silent.
  const size_t frames = m_Samples.size() / 2;
  int quiet = 0, silent = 0;
  for (size_t f = Frames(0.5); f + Frames(0.04) < frames; f += Frames(0.01)) {
    if (Sounding(f - Frames(0.01), f + Frames(0.02))) continue;
    ++quiet;
    if (Level(f, f + Frames(0.01)) < SILENT) ++silent;
  }
  EXPECT_GE(quiet, 100);
  EXPECT_GE(silent, quiet * 98 / 100);

  // The audio thread mixed in the steady frames without one heap allocation.
  const nlohmann::json figures = nlohmann::json::parse(std::ifstream(stats));
  EXPECT_EQ(figures["heap_allocations"]["steady"]["other_threads"].get<uint64_t>(), 0u);
}

}  // namespace
