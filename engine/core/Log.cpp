/*
 * Sends each message along two independent paths: to standard error, if echo is on and the level
 * passes the filter, and to the registered listeners, which ignore both settings. The public calls
 * differ only in the level and type they hand to Write.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace Orvane::Engine {

namespace {
struct ListenerEntry {
  int id;
  Log::Listener listener;
};
std::vector<ListenerEntry>& Listeners() {
  static std::vector<ListenerEntry> listeners;
  return listeners;
}
// Ids only count upward, so an old id does not come to name a newer listener.
int g_NextListenerId = 1;
bool g_Echo = true;
}  // namespace

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, LogType::Log, message, {}); }
void Log::Info(std::string_view message) { Write(LogLevel::Info, LogType::Log, message, {}); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, LogType::Warning, message, {}); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, LogType::Error, message, {}); }
// Filtered and prefixed as an error; only the type tells listeners that it is an exception.
void Log::Exception(std::string_view message, std::string_view stackTrace) {
  Write(LogLevel::Error, LogType::Exception, message, stackTrace);
}

void Log::SetLevel(LogLevel level) { s_Level = level; }
LogLevel Log::Level() { return s_Level; }
void Log::SetEchoToStderr(bool echo) { g_Echo = echo; }

// Matching is exact and case-sensitive. On failure `out` keeps its old value, so a caller can
// preset a default.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
  static const std::pair<std::string_view, LogLevel> names[] = {{"debug", LogLevel::Debug},
                                                                {"info", LogLevel::Info},
                                                                {"warning", LogLevel::Warning},
                                                                {"error", LogLevel::Error},
                                                                {"off", LogLevel::Off}};
  for (const auto& [name, level] : names)
    if (name == text) {
      out = level;
      return true;
    }
  return false;
}

int Log::AddListener(Listener listener) {
  const int id = g_NextListenerId++;
  Listeners().push_back({id, std::move(listener)});
  return id;
}

// An unknown or already removed id does nothing.
void Log::RemoveListener(int id) {
  auto& listeners = Listeners();
  for (auto it = listeners.begin(); it != listeners.end(); ++it)
    if (it->id == id) {
      listeners.erase(it);
      return;
    }
}

void Log::Write(LogLevel level, LogType type, std::string_view message, std::string_view stackTrace) {
  if (g_Echo && IsEnabled(level)) {
    const char* prefix = level == LogLevel::Warning ? "warning: " : level == LogLevel::Error ? "error: " : "";
    // A string_view need not end in a zero, so the length is passed with %.*s.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
    if (!stackTrace.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
  }
  auto& listeners = Listeners();
  // Skips the string copies below when nobody listens.
  if (listeners.empty()) return;
  const std::string condition(message), trace(stackTrace);
  // A listener may add or remove listeners; work on a copy of the ids seen now.
  const std::vector<ListenerEntry> snapshot = listeners;
  // The snapshot holds the callbacks themselves: a listener removed during this loop still gets
  // this message, and one added hears from the next message on.
  for (const auto& entry : snapshot) entry.listener(condition, trace, type);
}

}  // namespace Orvane::Engine
