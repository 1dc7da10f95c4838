#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace Orvane::Engine {

// The game's persistent data folder (saves, analytics) and whole-file access to it. The folder,
// the count of atomic writes and whether the last one reached the disk are the current
// runtime's: two games in one process each keep their own save.
class PersistentData {
 public:
  // The largest save or remote configuration file read: far above any real one.
  static constexpr size_t MAX_FILE_BYTES = 4u << 20;
  // The exit code of a run whose progress could not be saved (the folder cannot be written).
  static constexpr int EXIT_NOT_SAVED = 3;

  // Default: $XDG_DATA_HOME/orvane, else $HOME/.local/share/orvane.
  static std::filesystem::path DefaultFolder();
  static void SetFolder(std::filesystem::path folder);
  static const std::filesystem::path& Folder();
  // Creates the folder if needed; false (with the reason) when it cannot.
  static bool EnsureFolder(std::string* error = nullptr);

  // A regular file (a link to one counts) exists at `path`.
  static bool Exists(const std::filesystem::path& path);
  // Reads a regular file of at most `maxBytes`; a FIFO, a device, a folder or a larger file is
  // refused at once with the reason.
  static bool ReadAll(const std::filesystem::path& path, std::string& out, std::string& error,
                      size_t maxBytes = MAX_FILE_BYTES);
  // Replaces the file atomically: the text goes to a new temporary file of a unique name in the
  // same folder (created exclusively, so never through a link someone left there), is flushed
  // to the disk and renamed over the target, and the folder is flushed so the rename itself
  // lasts. A crash or a full disk never leaves a half-written file. False (with the reason)
  // when any step failed; the old file then stays as it was.
  static bool WriteAtomic(const std::filesystem::path& path, const std::string& text, std::string& error);
  // Removes the temporary files a killed WriteAtomic of `path` left behind ("<path>.tmp...");
  // links among them are removed, never followed.
  static void RemoveTemporaries(const std::filesystem::path& path);
  // WriteAtomic calls so far: run statistics tell the frames that saved (and waited for the
  // disk) from the others.
  static uint64_t AtomicWriteCount();
  // Appends one line (adding the line feed) to a regular file, creating it; never waits on a
  // FIFO and never writes through a link.
  static bool AppendLine(const std::filesystem::path& path, const std::string& line, std::string& error);

  // The lock file in the data folder, and the exit code of a game that found it held.
  static constexpr const char* LOCK_FILE_NAME = ".lock";
  static constexpr int EXIT_FOLDER_IN_USE = 4;
  enum class LockResult { Held, InUse, Unsupported };
  // Takes the data folder for this runtime's game (an exclusive flock on LOCK_FILE_NAME, with
  // this process's id written in it), so that two games never play on one save: InUse (with
  // the holder's process id, when it wrote one) while another game, of this process or
  // another, holds it. Kept until Unlock or the runtime's end; the kernel lets it go when the
  // process ends, however it ends. Where there are no such locks (the web build's storage)
  // Unsupported, and the game plays on.
  static LockResult Lock(std::string* holder = nullptr);
  static void Unlock();
  // Whether any game holds the lock of `folder` now (a folder without a lock file: none).
  static bool IsLockHeld(const std::filesystem::path& folder);

  // Empties a regular file in place; never through a link and never a FIFO or a device.
  static bool Truncate(const std::filesystem::path& path, std::string& error);

  // Start-up: a test write into the folder. False, with one warning that progress will not be
  // kept, when it cannot be written (the game still plays).
  static bool CheckWritable();
  // Whether what the game wrote last was written: false after a failed WriteAtomic or
  // CheckWritable, until a WriteAtomic succeeds.
  static bool IsSaved();
  // Quit: `exitCode` when the progress is saved; otherwise one error line saying it was not,
  // and EXIT_NOT_SAVED (unless `exitCode` already reports a failure).
  static int ExitCode(int exitCode);
};

}  // namespace Orvane::Engine
