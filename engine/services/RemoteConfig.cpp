#include "engine/services/RemoteConfig.h"

#include "engine/assets/Json.h"
#include "engine/core/Log.h"
#include "engine/services/PersistentData.h"

namespace Orvane::Engine {

std::map<std::string, std::string, std::less<>>& RemoteConfig::Values() {
  static std::map<std::string, std::string, std::less<>> values;
  return values;
}

void RemoteConfig::Clear() { Values().clear(); }

bool RemoteConfig::LoadFile(const std::filesystem::path& path) {
  std::string text, error;
  if (!PersistentData::ReadAll(path, text, error)) {
    Log::Warning("Remote configuration: " + error + "; every key keeps its default");
    Clear();
    return false;
  }
  return LoadText(text, path.string());
}

bool RemoteConfig::LoadText(std::string_view text, std::string_view origin) {
  Clear();
  std::string error;
  auto doc = JsonDocument::Parse(text, &error);
  if (!doc || !doc->Root().IsObject()) {
    Log::Warning("Remote configuration " + std::string(origin) + " is not a JSON object" +
                 (error.empty() ? std::string() : ": " + error) + "; every key keeps its default");
    return false;
  }
  doc->Root().ForEachMember([&](std::string_view key, JsonNode value) {
    std::string textValue;
    if (value.GetString(textValue))
      Values()[std::string(key)] = textValue;
    else
      Values()[std::string(key)] = value.Dump();
  });
  return true;
}

std::string RemoteConfig::GetString(std::string_view key, std::string_view defaultText) {
  auto it = Values().find(key);
  return it == Values().end() ? std::string(defaultText) : it->second;
}

bool RemoteConfig::Has(std::string_view key) { return Values().contains(key); }

}  // namespace Orvane::Engine
