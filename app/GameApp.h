#pragma once

#include <memory>

#include "app/Options.h"

namespace Orvane::App {

// The executable's whole life: set up the engine and the game from the options, run frames
// until something asks to quit, then quit cleanly (saving the game). Returns the exit code.
int RunGame(const Options& options);

}  // namespace Orvane::App
