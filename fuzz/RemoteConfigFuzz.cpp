// The remote configuration and the records it carries are outside input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/Schema.h"
#include "engine/core/Log.h"
#include "engine/services/RemoteConfig.h"
#include "game/data/LevelOrderData.h"
#include "game/data/Parameters.h"
#include "game/data/RemoteIncrementalData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Orvane;
  Engine::Log::SetEchoToStderr(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Engine::RemoteConfig::LoadText(text, "fuzz");
  Engine::LoadIssues issues;
  Data::Remote::Parameters parameters;
  Engine::ReadRecordText(Engine::RemoteConfig::GetString("Parameters", "{}"), parameters, issues);
  Data::Remote::IncrementalData tables;
  Engine::ReadRecordText(Engine::RemoteConfig::GetString("Incremental", "{}"), tables, issues);
  Data::Remote::LevelOrderData order;
  Engine::ReadRecordText(Engine::RemoteConfig::GetString("LevelOrder", text), order, issues);
  return 0;
}
