#include "engine/services/Analytics.h"

#include "engine/core/Log.h"
#include "engine/services/PersistentData.h"

namespace Orvane::Engine {

namespace {
bool g_Enabled = true;
bool g_WarnedOnce = false;

void Write(JsonOut line) {
  if (!g_Enabled) return;
  std::string error;
  if (!PersistentData::EnsureFolder(&error) ||
      !PersistentData::AppendLine(PersistentData::Folder() / Analytics::FileName(), line.Dump(), error)) {
    // One warning is enough; the game goes on without its reports.
    if (!g_WarnedOnce) Log::Warning("Analytics: report not written: " + error);
    g_WarnedOnce = true;
  }
}

JsonOut Head(std::string_view kind, int level) {
  JsonOut line = JsonOut::Object();
  line.Set("kind", kind);
  line.Set("level", level);
  return line;
}
}  // namespace

void Analytics::SetEnabled(bool enabled) { g_Enabled = enabled; }

void Analytics::LevelStart(int level) { Write(Head("level_start", level)); }
void Analytics::LevelComplete(int level) { Write(Head("level_complete", level)); }
void Analytics::LevelFail(int level) { Write(Head("level_fail", level)); }

void Analytics::Transaction(std::string_view currency, int level, int64_t amount, int64_t balance,
                            std::string_view source) {
  JsonOut line = Head("transaction", level);
  line.Set("currency", currency);
  line.Set("amount", amount);
  line.Set("balance", balance);
  line.Set("source", source);
  Write(std::move(line));
}

void Analytics::Event(std::string_view name, int level) {
  JsonOut line = Head("event", level);
  line.Set("name", name);
  Write(std::move(line));
}

void Analytics::Report(std::string_view kind, int level, const JsonOut& fields) {
  JsonOut line = Head(kind, level);
  fields.View().ForEachMember([&](std::string_view key, JsonNode value) { line.Set(key, JsonOut::Copy(value)); });
  Write(std::move(line));
}

}  // namespace Orvane::Engine
