#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "tests/app/GameProcess.h"

using Orvane::Testing::GameProcess;
using Orvane::Testing::ProcessLimits;
using Orvane::Testing::TestFolder;

namespace {

size_t LineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

Orvane::App::ParseResult Parse(std::vector<std::string> args, Orvane::App::Options& options) {
  std::vector<const char*> argv{"orvane"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return Orvane::App::ParseOptions(static_cast<int>(argv.size()), argv.data(), options);
}

// A bad command line ends the game before it starts: exit 2, one short line on standard error
// that names the option and its value (cut when long), nothing else.
TEST(CommandLine, BadUsageIsOneLineNamingTheOptionAndExits2) {
  const std::string longNumber(300, '9');
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  };
  const Case cases[] = {
      {{"--fixed-dt", "0.3"}, "--fixed-dt 0.3: not a number of seconds from 0.0001 to 0.1"},
      {{"--fixed-dt", "0"}, "--fixed-dt 0:"},
      {{"--fixed-dt", "0.00001"}, "--fixed-dt 0.00001:"},
      {{"--levels", longNumber}, "--levels " + std::string(24, '9') + "... (300 characters)"},
      {{"--frames", "-5"}, "--frames -5: not a whole number"},
      {{"--seconds", "nan"}, "--seconds nan:"},
      {{"--seed", "abc"}, "--seed abc:"},
      {{"--log-level", "loud"}, "--log-level loud:"},
      {{"--bogus"}, "unknown argument --bogus"},
      {{"--levels"}, "--levels needs a value"},
      {{"--trace", ""}, "--trace needs a file name"},
      {{"--replay", "r.bin", "--autoplay"}, "--autoplay cannot go with --replay"},
      {{"--scene", "../Level1"}, "--scene ../Level1: not a scene name"},
      {{"--scene", "UIScene"}, "--scene UIScene: the start-up and interface scenes are no levels"},
      {{"--scene", "NoSuchScene"}, "--scene NoSuchScene: no such scene in"},
      {{"--scene", ""}, "--scene needs a scene name"},
      {{"--debug", "--record", "r.bin"}, "--debug cannot go with --record"},
      {{"--replay", "r.bin", "--scene", "TestScene"}, "--scene cannot go with --replay"},
      {{"--autoplay", "--bot-skill", "1.5"}, "--bot-skill 1.5: not a number from 0 to 1"},
      {{"--autoplay", "--bot-skill", "-0.1"}, "--bot-skill -0.1: not a number from 0 to 1"},
      {{"--bot-skill", "0.5"}, "--bot-skill needs --autoplay"},
      {{"--report", ""}, "--report needs a file name"},
      {{"--report", "/dev/null/report"}, "--report /dev/null/report: cannot be written (/dev/null is not a folder)"},
      {{"--screenshot-every", "0.5"}, "--screenshot-every needs --screenshot FILE"},
      {{"--screenshot", "s.png", "--screenshot-every", "0"}, "--screenshot-every 0: not a number of seconds"},
      {{"--window", "1080"}, "--window 1080: not a size WIDTHxHEIGHT with sides from 64 to 8192"},
      {{"--window", "20x40"}, "--window 20x40:"},
      {{"--window", "1080x-5"}, "--window 1080x-5:"},
      {{"--quality", "ultra"}, "--quality ultra: not one of low, medium, high, auto"},
  };
  TestFolder folder("usage");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), {"--headless", "--data-dir", folder / "data"});
    std::string err, out;
    EXPECT_EQ(GameProcess::Run(folder.Path() / "run", args, &err, &out), Orvane::App::EXIT_USAGE);
    EXPECT_EQ(LineCount(err), 1u) << err;
    EXPECT_LT(err.size(), 160u) << err;
    EXPECT_EQ(err.rfind("orvane: ", 0), 0u) << err;
    EXPECT_NE(err.find(c.expected), std::string::npos) << err;
    EXPECT_TRUE(out.empty()) << out;
    EXPECT_FALSE(std::filesystem::exists(folder / "data")) << "the game started";
  }
}

// The edges of every range are taken as given.
TEST(CommandLine, ValuesAtTheEdgesOfTheirRangesAreTaken) {
  Orvane::App::Options options;
  const auto result = Parse({"--fixed-dt", "0.0001", "--levels", "1000000000", "--frames", "0", "--seconds", "1e9",
                             "--seed", "18446744073709551615", "--log-level", "off"},
                            options);
  ASSERT_FALSE(result.exitCode) << result.message;
  EXPECT_DOUBLE_EQ(options.fixedDt, 0.0001);
  EXPECT_EQ(options.levels, 1000000000);
  EXPECT_EQ(options.seed, UINT64_MAX);
  EXPECT_TRUE(options.seedGiven);
  Orvane::App::Options other;
  ASSERT_FALSE(Parse({"--fixed-dt", "0.1"}, other).exitCode);
  EXPECT_DOUBLE_EQ(other.fixedDt, 0.1);
  EXPECT_EQ(Parse({"--help"}, other).exitCode, 0);
  for (const char* skill : {"0", "1"}) {
    Orvane::App::Options bot;
    ASSERT_FALSE(Parse({"--autoplay", "--bot-skill", skill}, bot).exitCode) << skill;
    EXPECT_DOUBLE_EQ(bot.botSkill, std::stod(skill));
  }
}

// An output file that could not be written is refused before anything runs (no data folder made,
// no frame played), with one line naming the option and the path.
TEST(CommandLine, UnwritableOutputsAreRefusedBeforeTheFirstFrame) {
  TestFolder folder("outputs");
  std::filesystem::create_directories(folder / "a-folder");
  // A FIFO would hold the start-up until someone read it; a device would take the bytes.
  ASSERT_EQ(::mkfifo((folder / "a-fifo").c_str(), 0600), 0);
  for (const char* option : {"--trace", "--stats", "--screenshot", "--record"}) {
    for (const std::string& path :
         {folder / "missing/file.out", folder / "a-folder", folder / "a-fifo", std::string("/dev/full")}) {
      SCOPED_TRACE(std::string(option) + " " + path);
      std::string err;
      const int code = GameProcess::Run(
          folder.Path() / "run",
          {"--headless", "--autoplay", "--frames", "60", "--data-dir", folder / "data", option, path}, &err);
      EXPECT_EQ(code, Orvane::App::EXIT_USAGE);
      EXPECT_EQ(LineCount(err), 1u) << err;
      EXPECT_NE(err.find(std::string(option) + " " + path + ": cannot be written"), std::string::npos) << err;
      EXPECT_FALSE(std::filesystem::exists(folder / "data")) << "the game started";
    }
  }
}

// A write that fails during the run (a full disk, here a file-size limit the save fits under)
// makes the exit code 1 with the reason, and the save is whole.
TEST(CommandLine, AFailedWriteMakesTheExitCodeNonZero) {
  TestFolder folder("full");
  for (const char* option : {"--trace", "--record"}) {
    SCOPED_TRACE(option);
    std::string err;
    GameProcess game(folder.Path() / "run",
                     {"--headless", "--autoplay", "--frames", "1200", "--log-level", "warning", "--data-dir",
                      folder / "data", option, folder / "out"},
                     {.m_FileSizeLimit = 8192});
    EXPECT_EQ(game.Wait(), 1) << game.Err();
    EXPECT_NE(game.Err().find("was not fully written: File too large"), std::string::npos) << game.Err();
    EXPECT_EQ(game.Err().find("Sanitizer"), std::string::npos) << game.Err();
    EXPECT_NE(GameProcess::Read(folder / "data/data.json").find("\"m_CurrentLevelIndex\""), std::string::npos);
  }
}

// A newcomer's first command on a machine with no display: with nobody to play (no bot) and
// nothing to end the run it would wait for ever for a tap, so it says how to play and exits 2
// before anything starts; the same for --headless asked for. With the bot, or an end, it runs.
TEST(CommandLine, ARunNobodyCouldPlaySaysHowToPlayAndExits) {
  TestFolder folder("nobody");
  const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  const std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  struct Case {
    std::vector<std::string> args;
    int exit;
  };
  const Case cases[] = {{{}, Orvane::App::EXIT_USAGE},
                        {{"--headless"}, Orvane::App::EXIT_USAGE},
                        {{"--headless", "--screenshot", folder / "shot.png"}, Orvane::App::EXIT_USAGE},
                        {{"--frames", "30"}, 0},
                        {{"--headless", "--autoplay", "--levels", "1", "--seconds", "2"}, 0}};
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), {"--data-dir", folder / "data"});
    std::string joined;
    for (const std::string& arg : c.args) joined += arg + " ";
    SCOPED_TRACE(joined);
    std::filesystem::remove_all(folder / "data");
    std::string err;
    GameProcess game(folder.Path() / "run", args);
    ASSERT_EQ(game.Wait(60.0), c.exit) << game.Err();
    if (c.exit == 0) continue;
    err = game.Err();
    for (const char* advice : {"wait for ever for a tap", "--autoplay", "xvfb-run -a scripts/run", "--levels N"})
      EXPECT_NE(err.find(advice), std::string::npos) << advice << " in " << err;
    EXPECT_FALSE(std::filesystem::exists(folder / "data")) << "the game started";
  }
  if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
  if (!wayland.empty()) ::setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
}

// The help names what each option takes (a number, a folder, a file), never CLI11's TEXT, and
// where the assets come from when --assets is not given, as the README does.
TEST(CommandLine, TheHelpNamesEachValuesKind) {
  TestFolder folder("help");
  std::string out;
  ASSERT_EQ(GameProcess::Run(folder.Path() / "run", {"--help"}, nullptr, &out), 0);
  EXPECT_EQ(out.find("TEXT"), std::string::npos) << out;
  for (const char* shown : {"--data-dir DIR", "--remote-config FILE", "--assets DIR", "--levels N", "--seconds T",
                            "--frames N", "--fixed-dt S", "--seed N", "--screenshot FILE", "--screenshot-every S",
                            "--log-level LEVEL", "--scene NAME", "$ORVANE_ASSETS", "the source tree's"})
    EXPECT_NE(out.find(shown), std::string::npos) << shown << " in " << out;
}

// Pictures every so often of a run off screen: one per quarter second of game time, numbered
// after the file named, and the last frame drawn under that name.
TEST(CommandLine, PicturesEverySoOftenAreNumberedAfterTheScreenshot) {
  TestFolder folder("shots");
  std::string err;
  const int code =
      GameProcess::Run(folder.Path() / "run",
                       {"--headless", "--autoplay", "--data-dir", folder / "data", "--fixed-dt", "0.0166667",
                        "--frames", "61", "--screenshot", folder / "shot.png", "--screenshot-every", "0.25"},
                       &err, nullptr, ProcessLimits{.m_DrawsThroughTheDriver = true});
  EXPECT_EQ(code, 0) << err;
  for (const char* name : {"shot-0001.png", "shot-0002.png", "shot-0003.png", "shot-0004.png", "shot.png"})
    EXPECT_GT(std::filesystem::file_size(folder / name), 1000u) << name;
  EXPECT_FALSE(std::filesystem::exists(folder / "shot-0005.png"));
}

// The test scene is reachable as the level from the command line: the game plays it in debug
// mode in place of the level order. Headless, no debug panel is made.
TEST(CommandLine, TheSceneSwitchPlaysThatSceneAsTheLevelInDebugMode) {
  TestFolder folder("scene");
  std::string err;
  const int code = GameProcess::Run(
      folder.Path() / "run",
      {"--headless", "--data-dir", folder / "data", "--scene", "TestScene", "--frames", "240", "--log-level", "debug"},
      &err);
  EXPECT_EQ(code, 0) << err;
  EXPECT_NE(err.find("Playing the scene TestScene as the level, in debug mode"), std::string::npos) << err;
  EXPECT_NE(err.find("LevelSetupEnd"), std::string::npos) << err;
  // The level set up holds no squad: it is the test scene, not the first level of the order.
  EXPECT_NE(err.find("no squad"), std::string::npos) << err;
  EXPECT_EQ(err.find("Debug panel"), std::string::npos) << err;
  EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
}

}  // namespace
