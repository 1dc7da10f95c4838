// A save file is outside input: whatever it holds, reading it must end in a record or a refusal.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/Schema.h"
#include "engine/core/Log.h"
#include "game/data/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Orvane::Engine::Log::SetEchoToStderr(false);
  Orvane::Data::Local::GameData record;
  Orvane::Engine::LoadIssues issues;
  if (Orvane::Engine::ReadRecordText(std::string_view(reinterpret_cast<const char*>(data), size), record, issues)) {
    // What was read writes back and reads again as the same text.
    const std::string text = Orvane::Engine::WriteRecordText(record);
    Orvane::Data::Local::GameData again;
    Orvane::Engine::LoadIssues more;
    if (!Orvane::Engine::ReadRecordText(text, again, more) || Orvane::Engine::WriteRecordText(again) != text)
      __builtin_trap();
  }
  return 0;
}
