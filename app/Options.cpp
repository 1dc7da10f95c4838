#include "app/Options.h"

#include <CLI/CLI.hpp>

namespace Orvane::App {

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
  CLI::App cli{"Orvane: steer the squad along the track, shoot the gates, bank the coins."};
  cli.add_flag("--headless", out.headless, "Run without a window, as fast as possible");
  cli.add_option("--data-dir", out.dataDir, "Folder for the save and analytics (default: XDG data folder)");
  cli.add_option("--remote-config", out.remoteConfig, "JSON file with the remote configuration");
  cli.add_option("--assets", out.assetsDir, "The game's assets folder (default: the installed one)");
  cli.add_flag("--autoplay", out.autoplay, "A bot plays: taps through screens, steers and buys upgrades");
  cli.add_option("--levels", out.levels, "Quit after N levels ended")->check(CLI::NonNegativeNumber);
  cli.add_option("--seconds", out.seconds, "Quit after T seconds of game time")->check(CLI::NonNegativeNumber);
  cli.add_option("--frames", out.frames, "Quit after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--fixed-dt", out.fixedDt, "Fixed frame time in seconds (repeatable runs)")
      ->check(CLI::PositiveNumber);
  cli.add_option("--seed", out.seed, "Random seed");
  cli.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame");
  cli.add_option("--trace", out.trace, "Write one JSON line per fixed step with the runner's state");
  cli.add_option("--stats", out.stats, "At quit, write one JSON object with the run's frame and allocation figures");
  cli.add_option("--log-level", out.logLevel, "debug, info, warning, error or off")
      ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  return std::nullopt;
}

}  // namespace Orvane::App
