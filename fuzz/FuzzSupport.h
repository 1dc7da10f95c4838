#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/boot/GameBootstrap.h"

namespace Orvane::Fuzz {

// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// The game as a fuzz target boots it: the shipped assets (so that inputs may name its templates,
// data assets and layers), a data folder of its own, no reports; the log is kept quiet.
Boot::GameBootstrap::Options GameOptions();

// One game for the whole process, its data assets loaded: what inputs that only read (a data
// asset's text) resolve their references against.
Boot::GameBootstrap& SharedGame();

// Builds `objects` (an array of scene entries) or, with a template, one instance of it, into
// `game` (a fresh one per input), and runs a few frames when the load succeeded.
void BuildAndRun(Boot::GameBootstrap& game, std::string_view json, std::string_view templateName);

}  // namespace Orvane::Fuzz
