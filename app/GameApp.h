#pragma once

#include "app/Options.h"

namespace Orvane::App {

// SIGINT and SIGTERM ask the game to save and quit, whatever it is doing: install before main
// (the executable asks the loader to) or first thing in it, so that a signal during the
// start-up is heard too. Installs once; later calls do nothing.
void InstallSignalHandlers();

// The executable's whole life: boot the game through its bootstrap with the options, add the
// window or its absence, the sound device and the outputs, run frames until something asks to
// quit, then quit cleanly (saving the game). Returns the exit code.
int RunGame(const Options& options);

}  // namespace Orvane::App
