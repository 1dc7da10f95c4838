/*
 * Turns the command line into an Options and a ParseResult in two passes. CLI11 first sorts argv
 * into flags, written straight to the Options, and values, kept as optional text. The helpers then
 * convert each text that was given, returning nothing when it is absent or good and a one-line
 * refusal otherwise. The first refusal is kept and becomes the message, with exit code EXIT_USAGE.
 * Rules between options, such as those of --replay and --record, come last. After a refusal the
 * Options may be partly filled, so it is meant for use when exitCode is unset.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/core/FloatChars.h"

// The build names the source tree's assets folder; a target that compiles this file on its own
// (the command-line fuzzer) may not.
#ifndef ORVANE_DEFAULT_ASSETS_DIR
#define ORVANE_DEFAULT_ASSETS_DIR ""
#endif

namespace Orvane::App {

namespace {

// Values longer than this are shown cut, with their length: a line, not a screenful.
constexpr size_t SHOWN_CHARACTERS = 24;

// Fits an int, so a count between this cap and the int's own limit still parses and is refused by
// the comparison in Count.
constexpr int MAX_LEVELS = 1'000'000'000;
constexpr double MAX_SECONDS = 1e9;
constexpr int64_t MAX_FRAMES = 1'000'000'000'000;

// Control bytes become '?', so that a value holding a newline or a terminal escape cannot break
// the one-line message. A value of 30 letters shows its first 24, then "... (30 characters)".
std::string Shown(std::string_view value) {
  std::string shown;
  for (const char c : value.substr(0, SHOWN_CHARACTERS)) {
    // Where plain char is signed, bytes from 0x80 up are negative and would pass the < 0x20 test,
    // turning UTF-8 text into question marks.
    const auto byte = static_cast<unsigned char>(c);
    shown += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  if (value.size() > SHOWN_CHARACTERS) shown += "... (" + std::to_string(value.size()) + " characters)";
  return shown;
}

// Joins the parts into one line, for example "orvane: --levels abc: not a whole number from 0 to
// 1000000000".
std::string Refusal(std::string_view option, std::string_view value, std::string_view why) {
  return "orvane: " + std::string(option) + " " + Shown(value) + ": " + std::string(why);
}

// A line of CLI11's about the command line's shape (an unknown option, a missing value), kept to
// one line with long words cut.
std::string OneLine(std::string_view text) {
  std::string line, word;
  // Ends the current word and adds it to the line. An empty word is skipped, so a run of spaces or
  // line breaks leaves a single space.
  auto flush = [&] {
    if (word.empty()) return;
    if (!line.empty()) line += ' ';
    line += Shown(word);
    word.clear();
  };
  for (const char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
      flush();
    else
      word += c;
  }
  // The last word has no whitespace after it to end it.
  flush();
  return "orvane: " + line + " (see --help)";
}

// Reads a whole number that fills the text from end to end. On failure `out` may already hold a
// value: "12x" stores 12 and returns false.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
  // from_chars takes a minus sign for signed types. Refusing it here keeps negative counts and
  // sizes out, so Count needs to test the upper bound alone.
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // A number too large for T comes back as an error code, and text left over after the digits
  // shows as `end` short of the text's end.
  return ec == std::errc() && end == text.data() + text.size();
}

// Unlike ParseWhole this lets a minus sign through, so callers test the lower bound themselves.
bool ParseNumber(std::string_view text, double& out) {
  if (text.empty() || text.front() == '+') return false;
  const auto [end, ec] = Engine::FloatChars::FromChars(text.data(), text.data() + text.size(), out);
  // A NaN compares false with both bounds and would slip through the callers' range tests, so it
  // is refused here along with the infinities.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// The option's value read into `out`, or the refusal.
template <class T>
std::optional<std::string> Count(const char* option, const std::optional<std::string>& text, T max, T& out) {
  // An option not given is no error and leaves the default in `out`.
  if (!text) return std::nullopt;
  // The value is stored before it is compared with the cap: --levels 2000000000 fits an int, is
  // refused for being over 1000000000, and stays in `out`.
  if (!ParseWhole(*text, out) || out > max)
    return Refusal(option, *text, "not a whole number from 0 to " + std::to_string(max));
  return std::nullopt;
}

// Both bounds are accepted. Their text comes in as `range` because std::to_string prints six
// decimals, which would show 1e9 as 1000000000.000000.
std::optional<std::string> Seconds(const char* option, const std::optional<std::string>& text, double min, double max,
                                   const char* range, double& out) {
  if (!text) return std::nullopt;
  if (!ParseNumber(*text, out) || out < min || out > max)
    return Refusal(option, *text, std::string("not a number of seconds from ") + range);
  return std::nullopt;
}

// A scene is named by its file in assets/scenes, without ".json": letters, digits, '_' and '-'.
std::optional<std::string> SceneName(const std::optional<std::string>& text, std::string& out) {
  if (!text) return std::nullopt;
  if (text->empty()) return "orvane: --scene needs a scene name";
  // The cast matters, since isalnum is undefined for a negative char. With '/' and '.' refused, a
  // name cannot lead to another folder.
  for (const char c : *text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
      return Refusal("--scene", *text, "not a scene name (letters, digits, '_' and '-')");
  if (*text == "LoaderScene" || *text == "UIScene")
    return Refusal("--scene", *text, "the start-up and interface scenes are no levels");
  out = *text;
  return std::nullopt;
}

// Tests for emptiness alone; whether the file exists or can be written is not looked at here. An
// empty string in Options stands for an option not given, so an empty value cannot be let through.
std::optional<std::string> FileName(const char* option, const std::optional<std::string>& text, std::string& out) {
  if (!text) return std::nullopt;
  if (text->empty()) return "orvane: " + std::string(option) + " needs a file name";
  out = *text;
  return std::nullopt;
}

// "WIDTHxHEIGHT" in screen points, each side from MIN_WINDOW_SIDE to MAX_WINDOW_SIDE.
std::optional<std::string> WindowSize(const std::optional<std::string>& text, int& width, int& height) {
  if (!text) return std::nullopt;
  const std::string_view value = *text;
  const size_t x = value.find('x');
  int w = 0, h = 0;
  // The test for npos has to come first, because npos + 1 wraps to 0. For "540x960" the 'x' is at
  // 3, giving "540" and "960"; "540x960x2" fails because its second part, "960x2", is not a whole
  // number.
  if (x == std::string_view::npos || !ParseWhole(value.substr(0, x), w) || !ParseWhole(value.substr(x + 1), h) ||
      w < Options::MIN_WINDOW_SIDE || h < Options::MIN_WINDOW_SIDE || w > Options::MAX_WINDOW_SIDE ||
      h > Options::MAX_WINDOW_SIDE)
    return Refusal("--window", *text,
                   "not a size WIDTHxHEIGHT with sides from " + std::to_string(Options::MIN_WINDOW_SIDE) + " to " +
                       std::to_string(Options::MAX_WINDOW_SIDE));
  // Written once both sides have passed, so a refused size leaves the defaults untouched.
  width = w, height = h;
  return std::nullopt;
}

}  // namespace

// Expects `out` with its default values: options not given are left as they were, and the
// --quality check relies on `quality` being unset on entry.
ParseResult ParseOptions(int argc, const char* const* argv, Options& out) {
  // Every value is read as text and checked here, so that a refusal is one line of ours naming
  // the option and the value.
  std::optional<std::string> dataDir, inUse, remoteConfig, analyticsUrl, assets, levels, seconds, frames, fixedDt, seed,
      screenshot, screenshotEvery, trace, stats, record, replay, logLevel, scene, botSkill, report, window, quality;
  CLI::App cli{"Orvane: steer the squad along the track, shoot the gates, bank the coins."};
  // Each value is named by its kind (a number, a folder, a file) rather than as text.
  cli.add_flag("--headless", out.headless,
               "Run without a window (with --autoplay, or an end: --levels, --seconds, --frames)");
  cli.add_option("--data-dir", dataDir,
                 "Folder for the save and analytics (default: $XDG_DATA_HOME/orvane or ~/.local/share/orvane)")
      ->type_name("DIR");
  cli.add_option("--data-dir-in-use", inUse,
                 "When another game plays on the data folder: exit (the default) or separate (play on a folder "
                 "beside it)")
      ->type_name("WHAT");
  cli.add_option("--remote-config", remoteConfig,
                 "The remote configuration: a JSON file, or the URL of its server (https, or http on a loopback "
                 "address; the game starts on the copy cached in the data folder)")
      ->type_name("FILE|URL");
  cli.add_option("--analytics-url", analyticsUrl,
                 "Send the analytics reports (queued in the data folder) to this collector (https, or http on a "
                 "loopback address)")
      ->type_name("URL");
  // The macro is joined to the neighbouring literals at compile time, so the build has to define
  // it as a quoted string.
  cli.add_option("--assets", assets,
                 "The game's assets folder (default: $ORVANE_ASSETS, else assets/ beside the executable or in "
                 "../share/orvane, else the source tree's: " ORVANE_DEFAULT_ASSETS_DIR ")")
      ->type_name("DIR");
  cli.add_flag("--autoplay", out.autoplay, "A bot plays: taps through screens, steers and buys upgrades");
  cli.add_option("--bot-skill", botSkill, "How well the bot plays, 0 (clumsy) to 1 (its best, the default)")
      ->type_name("S");
  cli.add_option("--report", report, "Write the run's balancing report (report.json, report.html) into DIR")
      ->type_name("DIR");
  cli.add_option("--levels", levels, "Quit after N levels ended (a whole number)")->type_name("N");
  cli.add_option("--seconds", seconds, "Quit after T seconds of game time (a number)")->type_name("T");
  cli.add_option("--frames", frames, "Quit after N frames (a whole number)")->type_name("N");
  cli.add_option("--fixed-dt", fixedDt, "Fixed frame time in seconds, 0.0001 to 0.1 (repeatable runs)")->type_name("S");
  cli.add_option("--seed", seed, "Random seed (a whole number)")->type_name("N");
  cli.add_option("--screenshot", screenshot, "Write a PNG of the last frame")->type_name("FILE");
  cli.add_option("--screenshot-every", screenshotEvery,
                 "With --screenshot, also a PNG every S seconds of game time (off screen, only those frames are drawn)")
      ->type_name("S");
  cli.add_option("--trace", trace, "Write one JSON line per fixed step with the runner's state")->type_name("FILE");
  cli.add_option("--stats", stats, "At quit, write one JSON object with the run's frame and allocation figures")
      ->type_name("FILE");
  cli.add_option("--record", record, "Write every frame's input and frame time, for --replay")->type_name("FILE");
  cli.add_option("--replay", replay, "Play a recording back (its seed, frame times, save and input)")
      ->type_name("FILE");
  cli.add_option("--log-level", logLevel, "debug, info, warning, error or off")->type_name("LEVEL");
  cli.add_flag("--debug", out.debug, "Debug mode: the debug panel (F1), the debugger's buttons and the debug keys");
  cli.add_option("--scene", scene, "Play the scene NAME of assets/scenes as the level, in debug mode (TestScene)")
      ->type_name("NAME");
  cli.add_flag("--gles", out.gles, "Draw through OpenGL ES 3.0 (through EGL), as the web build does with WebGL 2");
  cli.add_option("--quality", quality, "Render quality: low, medium, high or auto (stands for the remote parameter)")
      ->type_name("LEVEL");
  cli.add_option("--window", window, "Window (and off-screen picture) size WIDTHxHEIGHT in points (default 540x960)")
      ->type_name("SIZE");

  ParseResult result;
  // CLI11's help request and its unknown-argument error both derive from ParseError, so their
  // handlers must stand before the general one or it would take them.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    result.exitCode = 0;
    result.message = cli.help();
    return result;
  } catch (const CLI::ExtrasError&) {
    const std::vector<std::string> extras = cli.remaining();
    result.exitCode = EXIT_USAGE;
    result.message =
        "orvane: unknown argument " + Shown(extras.empty() ? std::string() : extras.front()) + " (see --help)";
    return result;
  } catch (const CLI::ParseError& e) {
    result.exitCode = EXIT_USAGE;
    const std::string_view what = e.what();
    // "--levels: 1 required N missing": an option given last without its value.
    if (const size_t colon = what.find(':');
        colon != std::string_view::npos && what.starts_with("--") && what.ends_with(" missing"))
      result.message = "orvane: " + Shown(what.substr(0, colon)) + " needs a value (see --help)";
    else
      result.message = OneLine(what);
    return result;
  } catch (const std::exception& e) {
    // Whatever else the parser throws by way of std::exception also ends as a usage error, in
    // keeping with the header's promise not to throw.
    result.exitCode = EXIT_USAGE;
    result.message = OneLine(e.what());
    return result;
  }

  std::optional<std::string> refusal;
  // Keeps the first problem and drops later ones, so the order of the calls below decides which is
  // reported. The arguments are evaluated before the call, so later options are still read into
  // `out` after a refusal.
  auto check = [&](std::optional<std::string> problem) {
    if (problem && !refusal) refusal = std::move(problem);
  };
  // Handled apart from FileName so that the message asks for a folder rather than a file.
  if (dataDir && dataDir->empty())
    check("orvane: --data-dir needs a folder name");
  else
    check(FileName("--data-dir", dataDir, out.dataDir));
  if (inUse) {
    if (*inUse == "exit" || *inUse == "separate")
      out.separateWhenInUse = *inUse == "separate";
    else
      check(Refusal("--data-dir-in-use", *inUse, "not one of exit, separate"));
  }
  check(FileName("--remote-config", remoteConfig, out.remoteConfig));
  check(FileName("--analytics-url", analyticsUrl, out.analyticsUrl));
  check(FileName("--assets", assets, out.assetsDir));
  check(Count("--levels", levels, MAX_LEVELS, out.levels));
  check(Seconds("--seconds", seconds, 0.0, MAX_SECONDS, "0 to 1e9", out.seconds));
  check(Count("--frames", frames, MAX_FRAMES, out.frames));
  check(Seconds("--fixed-dt", fixedDt, Options::MIN_FIXED_DT, Options::MAX_FIXED_DT, "0.0001 to 0.1", out.fixedDt));
  if (seed) {
    // Lets the rest of the program tell --seed 1 from the default seed, which is also 1.
    out.seedGiven = true;
    // The full uint64_t range is allowed, so no cap is needed: from_chars itself refuses a larger
    // number.
    if (!ParseWhole(*seed, out.seed))
      check(Refusal("--seed", *seed, "not a whole number from 0 to " + std::to_string(UINT64_MAX)));
  }
  check(FileName("--screenshot", screenshot, out.screenshot));
  // The lower bound of 0.01 also refuses an explicit 0, the value that stands for no periodic
  // pictures.
  check(Seconds("--screenshot-every", screenshotEvery, 0.01, MAX_SECONDS, "0.01 to 1e9", out.screenshotEvery));
  if (screenshotEvery && !screenshot) check("orvane: --screenshot-every needs --screenshot FILE to name the pictures");
  check(FileName("--trace", trace, out.trace));
  check(FileName("--stats", stats, out.stats));
  check(FileName("--record", record, out.record));
  check(FileName("--replay", replay, out.replay));
  check(FileName("--report", report, out.report));
  if (botSkill) {
    out.botSkillGiven = true;
    // The range is tested before the need for --autoplay, so a bad number is reported as such even
    // when the bot is off.
    if (!ParseNumber(*botSkill, out.botSkill) || out.botSkill < 0.0 || out.botSkill > 1.0)
      check(Refusal("--bot-skill", *botSkill, "not a number from 0 to 1"));
    else if (!out.autoplay)
      check("orvane: --bot-skill needs --autoplay: it says how well the bot plays");
  }
  check(SceneName(scene, out.scene));
  check(WindowSize(window, out.windowWidth, out.windowHeight));
  if (quality) {
    // Inside this block the table hides the --levels text of the same name.
    const std::pair<const char*, int> levels[] = {{"auto", -1}, {"low", 0}, {"medium", 1}, {"high", 2}};
    for (const auto& [name, level] : levels)
      if (*quality == name) out.quality = level;
    // No name matched, so `quality` is still unset.
    if (!out.quality) check(Refusal("--quality", *quality, "not one of low, medium, high, auto"));
  }
  if (logLevel) {
    // The level is kept as text; Options holds "info" when the option is not given.
    if (*logLevel == "debug" || *logLevel == "info" || *logLevel == "warning" || *logLevel == "error" ||
        *logLevel == "off")
      out.logLevel = *logLevel;
    else
      check(Refusal("--log-level", *logLevel, "not one of debug, info, warning, error, off"));
  }
  // A replay brings its own seed, frame times, remote configuration and save, and its input
  // stands for the player's and the bot's.
  if (replay && !refusal) {
    // Pairs what was given with its name. The optional texts are tested for presence, not value,
    // so --seed 1 conflicts although 1 is the default. With several conflicts, the first in this
    // table is reported, because `check` keeps the first.
    const std::pair<bool, const char*> conflicts[] = {
        {out.autoplay, "--autoplay"},        {out.debug, "--debug"},
        {scene.has_value(), "--scene"},      {seed.has_value(), "--seed"},
        {fixedDt.has_value(), "--fixed-dt"}, {remoteConfig.has_value(), "--remote-config"},
        {dataDir.has_value(), "--data-dir"}, {record.has_value(), "--record"}};
    for (const auto& [given, option] : conflicts)
      if (given)
        check("orvane: " + std::string(option) +
              " cannot go with --replay: the recording brings its seed, frame times, configuration, save and input");
  }
  // A recording keeps the remote configuration it was made with, not these switches over it.
  if (record && !replay && !refusal) {
    // --record together with --replay was already refused by the table above, so these two rules
    // concern a fresh recording.
    if (out.debug) check("orvane: --debug cannot go with --record: a recording does not keep the debug switch");
    if (scene) check("orvane: --scene cannot go with --record: a recording does not keep the scene played");
  }
  // With no refusal, exitCode stays unset, which tells the caller to go on.
  if (refusal) {
    result.exitCode = EXIT_USAGE;
    result.message = std::move(*refusal);
  }
  return result;
}

}  // namespace Orvane::App
