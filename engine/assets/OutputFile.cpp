/*
 * Writes files in two ways. OpenStream empties or creates the file at the path itself and returns
 * a stream to it; Replace writes a temporary file next to the target and renames it into place, so
 * the path shows either the old content or the whole new one. Problem tells beforehand why a path
 * cannot be written, and OpenStream checks the kind of file once more on the open descriptor.
 */
#include "engine/assets/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace Orvane::Engine {

namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  // A bare name such as "save.json" has an empty parent path, which the system calls would refuse;
  // its folder is the current one.
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

}  // namespace

// write may take fewer bytes than offered: if 4 of 10 go out, the next round offers the other 6. A
// call interrupted by a signal is repeated. On false, errno is still that of the failed write,
// which Replace reports.
bool OutputFile::WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

namespace {

// Flushes a folder's entries (a rename in it) to the disk. Some file systems cannot flush a
// folder (EINVAL): the rename is then as durable as they make it.
bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open " + folder.string() + " to flush it: " + std::strerror(errno);
    return false;
  }
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  if (!ok) error = "cannot flush " + folder.string() + ": " + std::strerror(errno);
  ::close(fd);
  return ok;
}

}  // namespace

std::optional<std::string> OutputFile::Problem(const std::filesystem::path& path) {
  struct stat info {};
  // stat follows links, so a link to a regular file is judged by its target.
  if (::stat(path.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return std::string("it is ") + KindOf(info.st_mode) + ", not a file";
    if (::access(path.c_str(), W_OK) != 0) return std::string(std::strerror(errno));
    return std::nullopt;
  }
  struct stat link {};
  // stat failed but the entry itself is there, so it is a link whose target cannot be reached.
  if (::lstat(path.c_str(), &link) == 0) return std::string("it is a link to nothing");
  const std::filesystem::path folder = FolderOf(path);
  struct stat folderInfo {};
  if (::stat(folder.c_str(), &folderInfo) != 0) return "the folder " + folder.string() + " does not exist";
  if (!S_ISDIR(folderInfo.st_mode)) return folder.string() + " is not a folder";
  // Creating an entry in a folder takes both write and search permission on it.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return "the folder " + folder.string() + " cannot be written: " + std::strerror(errno);
  return std::nullopt;
}

std::FILE* OutputFile::OpenStream(const std::filesystem::path& path, std::string& error) {
  if (auto problem = Problem(path)) {
    error = "cannot write " + path.string() + ": " + *problem;
    return nullptr;
  }
  // Without blocking: what took the place of the file checked above (a FIFO) is refused, not
  // waited on.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write " + path.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "cannot write " + path.string() + ": it is " + KindOf(info.st_mode) + ", not a file";
    ::close(fd);
    return nullptr;
  }
  // Emptied only now, when the descriptor is known to be a regular file; that is why the open
  // above does not truncate. Clearing the flags drops O_NONBLOCK for the writes that follow.
  if (::ftruncate(fd, 0) != 0 || ::fcntl(fd, F_SETFL, 0) != 0) {
    error = "cannot write " + path.string() + ": " + std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  // On success the stream owns the descriptor, and fclose closes both. On failure it is still ours
  // to close.
  std::FILE* file = ::fdopen(fd, "w");
  if (!file) {
    error = "cannot write " + path.string() + ": " + std::strerror(errno);
    ::close(fd);
  }
  return file;
}

std::string OutputFile::TemporaryPrefix(const std::filesystem::path& path) { return path.string() + ".tmp-"; }

int OutputFile::CreateTemporary(const std::filesystem::path& path, std::string& name, std::string& error) {
  name = TemporaryPrefix(path) + "XXXXXX";
  // mkostemp writes the chosen letters over the X's, so `name` holds the real name afterwards. The
  // file lies in the target's folder because a rename cannot cross file systems.
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) error = "cannot create a temporary file " + TemporaryPrefix(path) + "...: " + std::strerror(errno);
  return fd;
}

bool OutputFile::Replace(const std::filesystem::path& path, std::string_view bytes, std::string& error, bool durable) {
  struct stat there {};
  // lstat does not follow links: a link is let through, and the rename then replaces the link
  // itself, not the file it points to.
  if (::lstat(path.c_str(), &there) == 0 && !S_ISREG(there.st_mode) && !S_ISLNK(there.st_mode)) {
    error = "cannot replace " + path.string() + ": it is " + KindOf(there.st_mode) + ", not a file";
    return false;
  }
  std::string temp;
  const int fd = CreateTemporary(path, temp, error);
  if (fd < 0) return false;
  // The error code is passed in because closing or unlinking may change errno before the message
  // is made.
  auto fail = [&](const std::string& message, int code) {
    error = message + ": " + std::strerror(code);
    ::unlink(temp.c_str());
    return false;
  };
  // mkostemp creates the file readable by its owner alone, so the mode is widened first. The flush
  // has to come before the rename, or a crash could leave the final name on incomplete content.
  if (::fchmod(fd, 0644) != 0 || !WriteAll(fd, bytes) || (durable && ::fsync(fd) != 0)) {
    const int code = errno;
    ::close(fd);
    return fail("cannot write " + temp, code);
  }
  if (::close(fd) != 0) return fail("cannot close " + temp, errno);
  if (std::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace " + path.string(), errno);
  // False here means the new content is already in place, but its rename may not be on the disk
  // yet.
  return !durable || SyncFolder(FolderOf(path), error);
}

}  // namespace Orvane::Engine
