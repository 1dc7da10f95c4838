#pragma once

#include <memory>

#include "app/Options.h"

namespace Orvane::App {

// SIGINT and SIGTERM ask the game to save and quit, whatever it is doing: install first thing in
// main, so that a signal during the start-up is heard too.
void InstallSignalHandlers();

// The executable's whole life: set up the engine and the game from the options, run frames
// until something asks to quit, then quit cleanly (saving the game). Returns the exit code.
int RunGame(const Options& options);

}  // namespace Orvane::App
