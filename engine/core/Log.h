#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Orvane::Engine {

enum class LogLevel : uint8_t { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// Kind of a message as the message notification reports it.
enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// The engine log. Lines go to standard error, one per message: information and debug lines as
// they are, warnings and errors after "warning: " / "error: ". Every message also reaches the
// message listeners, whatever the level filter.
class Log {
 public:
  using Listener = std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;

  static void Debug(std::string_view message);
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Exception(std::string_view message, std::string_view stackTrace);

  static void SetLevel(LogLevel level);
  static LogLevel Level();
  static bool IsEnabled(LogLevel level) { return level >= s_Level; }
  // Parses "debug", "info", "warning", "error" or "off".
  static bool ParseLevel(std::string_view text, LogLevel& out);
  // Keeps lines off standard error (tests); listeners still hear every message.
  static void SetEchoToStderr(bool echo);

  static int AddListener(Listener listener);
  static void RemoveListener(int id);

 private:
  static void Write(LogLevel level, LogType type, std::string_view message, std::string_view stackTrace);
  static inline LogLevel s_Level = LogLevel::Info;
};

}  // namespace Orvane::Engine
