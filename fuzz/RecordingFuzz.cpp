// A recording given to --replay is outside input: it must be played or refused with a reason,
// never crash or take memory without bound.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Orvane::App::Recording recording;
  std::string error;
  if (!Orvane::App::Recording::Parse(std::string_view(reinterpret_cast<const char*>(data), size), recording, error) &&
      error.empty())
    __builtin_trap();
  // What was taken holds together: every frame's events are in the list.
  for (const auto& frame : recording.m_Frames)
    if (static_cast<size_t>(frame.m_FirstEvent) + frame.m_EventCount > recording.m_Events.size()) __builtin_trap();
  return 0;
}
