#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Orvane::Engine {

// The publisher's remote configuration: one JSON object whose keys each hold a record, as a JSON
// object or as a string holding its JSON text, read from a file given on the command line or
// fetched from a server. A key that is absent answers the caller's default. The values and the
// overrides are the current runtime's: two games in one process each read their own
// configuration.
//
// From a server (StartFetch), the game never waits: it starts on the last good copy cached in
// the data folder (or, without one, on its own values), the fetch runs on the services' worker
// with a time limit and a size cap, and a good answer is cached and taken where the game takes
// a new configuration (TakeFetched, at a level's start).
class RemoteConfig {
 public:
  // The last good copy of a fetched configuration, in the data folder.
  static constexpr const char* CACHE_FILE_NAME = "remote-config.json";
  // The largest answer taken from a server; a real configuration is a few kilobytes.
  static constexpr size_t MAX_FETCH_BYTES = size_t{1} << 20;
  static constexpr long FETCH_TIMEOUT_MS = 3000;
  // Tries of one fetch when the server fails or does not answer (not when it answers with
  // something that is not a configuration).
  static constexpr int FETCH_TRIES = 3;

  // Reads the cached copy (when there is one) and starts fetching `url` on the current
  // runtime's services worker. False, with one warning, when the URL is not one that is
  // fetched (only https, or http on a loopback address); the cached copy is read all the same.
  static bool StartFetch(std::string_view url, long timeoutMs = FETCH_TIMEOUT_MS);
  // A configuration fetched since the last call: it replaces what was read, and true. The
  // fetch's lines are logged here too. Call where a new configuration may start to count and a
  // frame may allocate (a level's start).
  static bool TakeFetched();
  // Whether `text` can be a configuration: a JSON object whose values are objects or strings.
  static bool IsConfiguration(std::string_view text, std::string* reason = nullptr);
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
