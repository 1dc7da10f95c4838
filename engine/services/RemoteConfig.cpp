#include "engine/services/RemoteConfig.h"

#include <map>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/PersistentData.h"

namespace Orvane::Engine {

namespace {
struct Overridden {
  std::string key, member, value;
};
// One runtime's configuration: what was read, and the switches set over it.
struct RemoteConfigState {
  std::map<std::string, std::string, std::less<>> m_Values;
  std::vector<Overridden> m_Overrides;
};
std::map<std::string, std::string, std::less<>>& Values() {
  return Runtime::CurrentState<RemoteConfigState>().m_Values;
}
std::vector<Overridden>& Overrides() { return Runtime::CurrentState<RemoteConfigState>().m_Overrides; }
}  // namespace

void RemoteConfig::Clear() {
  Values().clear();
  Overrides().clear();
}

void RemoteConfig::Override(std::string_view key, std::string_view member, std::string_view jsonValue) {
  for (Overridden& o : Overrides())
    if (o.key == key && o.member == member) {
      o.value = std::string(jsonValue);
      return;
    }
  Overrides().push_back({std::string(key), std::string(member), std::string(jsonValue)});
}

std::string RemoteConfig::ApplyOverrides(std::string_view key, std::string text) {
  bool any = false;
  for (const Overridden& o : Overrides()) any = any || o.key == key;
  if (!any) return text;
  // A text that is no object (a broken remote value) gets an object of the overrides alone,
  // which the reader takes as the defaults with those members set.
  auto doc = JsonDocument::Parse(text);
  JsonOut out = doc && doc->Root().IsObject() ? JsonOut::Copy(doc->Root()) : JsonOut::Object();
  for (const Overridden& o : Overrides()) {
    if (o.key != key) continue;
    auto value = JsonDocument::Parse(o.value);
    if (value) out.Set(o.member, JsonOut::Copy(value->Root()));
  }
  return out.Dump();
}

bool RemoteConfig::LoadFile(const std::filesystem::path& path) {
  std::string text, error;
  if (!PersistentData::ReadAll(path, text, error)) {
    Log::Warning("Remote configuration: " + error + "; every key keeps its default");
    Values().clear();
    return false;
  }
  return LoadText(text, path.string());
}

bool RemoteConfig::LoadText(std::string_view text, std::string_view origin) {
  Values().clear();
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
  return ApplyOverrides(key, it == Values().end() ? std::string(defaultText) : it->second);
}

bool RemoteConfig::Has(std::string_view key) { return Values().contains(key); }

}  // namespace Orvane::Engine
