/*
 * Keeps one process-wide root path, filters names that come from outside, lists JSON files and
 * reads whole files up to a size limit. The root starts out empty, so it has to be set before the
 * folder paths built on it are used. The reader takes its path as given: a caller holding an
 * outside name filters it and matches it against the listing first.
 */
#include "engine/assets/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Orvane::Engine {

namespace {
std::filesystem::path& RootPath() {
  static std::filesystem::path root;
  return root;
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }
const std::filesystem::path& Resources::Root() { return RootPath(); }

bool Resources::IsSafeName(std::string_view name) {
  if (name.empty() || name.size() > 128) return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    // ASCII ranges keep the answer independent of the locale and refuse every byte of a non-ASCII
    // UTF-8 character.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                    c == '_' || c == '-' || c == '.' || c == '(' || c == ')';
    if (!ok) return false;
  }
  return name.front() != '.' && name.front() != ' ';
}

// A folder that is missing or cannot be opened gives an empty list. Only the last extension is cut
// off, so "a.b.json" is listed as "a.b".
std::vector<std::string> Resources::ListJson(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec) || entry.path().extension() != ".json") continue;
    names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

namespace {
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}
}  // namespace

bool Resources::ReadText(const std::filesystem::path& path, std::string& out, std::string& error, size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer, for ever. The type
  // is then checked on what was opened, so nothing can be swapped in between.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = "cannot open " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "cannot read " + path.string() + ": it is " + std::string(KindOf(info.st_mode)) + ", not a file";
    ::close(fd);
    return false;
  }
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    error = "cannot read " + path.string() + ": " + std::to_string(info.st_size) + " bytes, more than the " +
            std::to_string(maxBytes) + " allowed";
    ::close(fd);
    return false;
  }
  std::string text;
  text.resize(static_cast<size_t>(info.st_size));
  size_t filled = 0;
  for (;;) {
    // One byte of room past the size seen, to notice a file that grew meanwhile.
    if (filled == text.size()) {
      if (text.size() > maxBytes) break;
      // One byte over the limit is enough to prove a file too large. With a limit of 10 and a
      // 10-byte file, the room grows to 11: a read of 0 ends the loop, while a read of 1 gets the
      // file refused below.
      text.resize(std::min(maxBytes + 1, text.size() + 4096));
    }
    const ssize_t n = ::read(fd, text.data() + filled, text.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read " + path.string() + ": " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  ::close(fd);
  if (filled > maxBytes) {
    error = "cannot read " + path.string() + ": more than the " + std::to_string(maxBytes) + " bytes allowed";
    return false;
  }
  // Drops the spare room added for the last read; `out` is touched only once everything has
  // succeeded.
  text.resize(filled);
  out = std::move(text);
  return true;
}

}  // namespace Orvane::Engine
