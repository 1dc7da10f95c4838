#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "tests/app/GameProcess.h"

using Orvane::Testing::GameProcess;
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
      {{"--screenshot-every", "0.5"}, "--screenshot-every needs --screenshot FILE"},
      {{"--screenshot", "s.png", "--screenshot-every", "0"}, "--screenshot-every 0: not a number of seconds"},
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
}

// An output file that could not be written is refused before anything runs (no data folder made,
// no frame played), with one line naming the option and the path.
TEST(CommandLine, UnwritableOutputsAreRefusedBeforeTheFirstFrame) {
  TestFolder folder("outputs");
  std::filesystem::create_directories(folder / "a-folder");
  for (const char* option : {"--trace", "--stats", "--screenshot", "--record"}) {
    for (const std::string& path : {folder / "missing/file.out", folder / "a-folder"}) {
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

// A write that fails during the run (a full disk) makes the exit code non-zero.
TEST(CommandLine, AFailedWriteMakesTheExitCodeNonZero) {
  TestFolder folder("full");
  for (const char* option : {"--trace", "--record"}) {
    SCOPED_TRACE(option);
    std::string err;
    const int code = GameProcess::Run(
        folder.Path() / "run",
        {"--headless", "--autoplay", "--frames", "120", "--data-dir", folder / "data", option, "/dev/full"}, &err);
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("was not fully written"), std::string::npos) << err;
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
  }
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
                       &err);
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
