#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Orvane::Engine {

// The publisher's remote configuration, read from a JSON file given on the command line: one
// object whose keys each hold a record, as a JSON object or as a string holding its JSON text.
// A key that is absent answers the caller's default.
class RemoteConfig {
 public:
  // False (with a warning) when the file cannot be read or is not a JSON object; every key
  // then answers its default.
  static bool LoadFile(const std::filesystem::path& path);
  static bool LoadText(std::string_view text, std::string_view origin);
  static void Clear();
  // The configured text under `key`, or `defaultText`.
  static std::string GetString(std::string_view key, std::string_view defaultText);
  static bool Has(std::string_view key);

 private:
  static std::map<std::string, std::string, std::less<>>& Values();
};

}  // namespace Orvane::Engine
