#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Orvane::Engine {

// The publisher's remote configuration, read from a JSON file given on the command line: one
// object whose keys each hold a record, as a JSON object or as a string holding its JSON text.
// A key that is absent answers the caller's default. The values and the overrides are the
// current runtime's: two games in one process each read their own configuration.
class RemoteConfig {
 public:
  // False (with a warning) when the file cannot be read or is not a JSON object; every key
  // then answers its default.
  static bool LoadFile(const std::filesystem::path& path);
  static bool LoadText(std::string_view text, std::string_view origin);
  // Clear() forgets the overrides too.
  static void Clear();
  // Sets `member` of the record under `key` to `jsonValue` (JSON text), over whatever the file
  // or the caller's default says: a command-line switch that stands for a remote setting. Kept
  // across LoadFile and LoadText.
  static void Override(std::string_view key, std::string_view member, std::string_view jsonValue);
  // The configured text under `key`, or `defaultText`.
  static std::string GetString(std::string_view key, std::string_view defaultText);
  static bool Has(std::string_view key);

 private:
  static std::string ApplyOverrides(std::string_view key, std::string text);
};

}  // namespace Orvane::Engine
