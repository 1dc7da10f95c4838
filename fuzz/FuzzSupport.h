#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Runtime.h"

namespace Orvane::Fuzz {

// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// Once per process: the log kept quiet, the game's types registered and the shipped assets as
// the resource folder (so that inputs may name its templates and data assets, and its layers).
void SetUpGame();

// Builds `objects` (an array of scene entries) or, with a template, one instance of it, into a
// fresh runtime with physics, and runs a few frames when the load succeeded.
void BuildAndRun(Engine::Runtime& runtime, std::string_view json, std::string_view templateName);

}  // namespace Orvane::Fuzz
