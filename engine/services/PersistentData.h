#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Orvane::Engine {

// The game's persistent data folder (saves, analytics) and whole-file access to it.
class PersistentData {
 public:
  // Default: $XDG_DATA_HOME/orvane, else $HOME/.local/share/orvane.
  static std::filesystem::path DefaultFolder();
  static void SetFolder(std::filesystem::path folder);
  static const std::filesystem::path& Folder();
  // Creates the folder if needed; false (with the reason) when it cannot.
  static bool EnsureFolder(std::string* error = nullptr);

  static bool Exists(const std::filesystem::path& path);
  static bool ReadAll(const std::filesystem::path& path, std::string& out, std::string& error);
  // Replaces the file atomically: the text goes to a temporary file in the same folder, is
  // flushed to the disk and renamed over the target, so a crash or a full disk never leaves
  // a half-written file. False (with the reason) when any step failed; the old file then
  // stays as it was.
  static bool WriteAtomic(const std::filesystem::path& path, const std::string& text, std::string& error);
  // WriteAtomic calls so far: run statistics tell the frames that saved (and waited for the
  // disk) from the others.
  static uint64_t AtomicWriteCount();
  // Appends one line (adding the line feed) to a file, creating it.
  static bool AppendLine(const std::filesystem::path& path, const std::string& line, std::string& error);
};

}  // namespace Orvane::Engine
