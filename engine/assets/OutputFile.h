#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane::Engine {

// Files written for whoever runs the game (a trace, statistics, a recording, a picture, and the
// save through PersistentData), the counterpart of Resources::ReadText: never in place of
// something that is not a plain file. A folder, a FIFO, a device or a socket at the path is
// refused at once, without being opened (a FIFO would hold the game until someone reads it, a
// device would take the bytes or the truncation).
class OutputFile {
 public:
  // Why `path` cannot take an output, or nothing: what is there must be a regular file (a link
  // to one counts) this process may write; a new file needs a folder it may write in.
  static std::optional<std::string> Problem(const std::filesystem::path& path);
  // Opens `path` for writing from its start (a stream written as the game runs): the checks of
  // Problem, made again on what was opened. Null with the reason when refused.
  static std::FILE* OpenStream(const std::filesystem::path& path, std::string& error);
  // Replaces `path` with `bytes` whole: they go to a new temporary file of a unique name beside
  // it (created exclusively, so never through a link someone left there), which is renamed over
  // it; a reader never sees half a file. `durable` flushes the file and the folder to the disk
  // first (the save). Refuses a path that holds anything but a regular file or a link. False,
  // with the reason, when any step failed; what was there then stays as it was.
  static bool Replace(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                      bool durable = false);
  // The prefix of Replace's temporary files for `path` ("<path>.tmp-").
  static std::string TemporaryPrefix(const std::filesystem::path& path);
  // A new temporary file for `path` ("<path>.tmp-XXXXXX", its name in `name`), created
  // exclusively, so an existing name, a link among them, is never opened. Its descriptor, or -1
  // with the reason.
  static int CreateTemporary(const std::filesystem::path& path, std::string& name, std::string& error);
  // All of `bytes` to `fd`, through interrupted and short writes; false when a write failed
  // (errno says why).
  static bool WriteAll(int fd, std::string_view bytes);
};

}  // namespace Orvane::Engine
