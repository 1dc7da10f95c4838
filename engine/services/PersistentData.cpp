#include "engine/services/PersistentData.h"

#include "engine/assets/OutputFile.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Orvane::Engine {

namespace {
// One runtime's data folder and what it knows of its writes.
struct DataFolderState {
  std::filesystem::path m_Folder = PersistentData::DefaultFolder();
  uint64_t m_AtomicWrites = 0;
  // Whether what the game wrote last reached the disk (see IsSaved).
  bool m_Saved = true;
  // The lock file held open (and flocked) while this runtime owns the folder; -1 for none.
  int m_LockFd = -1;
  DataFolderState() = default;
  DataFolderState(const DataFolderState&) = delete;
  DataFolderState& operator=(const DataFolderState&) = delete;
  ~DataFolderState() {
    if (m_LockFd >= 0) ::close(m_LockFd);
  }
};
DataFolderState& State() { return Runtime::CurrentState<DataFolderState>(); }
}  // namespace

std::filesystem::path PersistentData::DefaultFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "orvane";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "orvane";
  return std::filesystem::current_path() / "orvane-data";
}

void PersistentData::SetFolder(std::filesystem::path folder) {
  // A lock belongs to the folder it was taken in.
  if (folder != State().m_Folder) Unlock();
  State().m_Folder = std::move(folder);
}
const std::filesystem::path& PersistentData::Folder() { return State().m_Folder; }

bool PersistentData::EnsureFolder(std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(Folder(), ec);
  if (ec || !std::filesystem::is_directory(Folder())) {
    if (error) *error = "cannot create " + Folder().string() + ": " + (ec ? ec.message() : "not a folder");
    return false;
  }
  return true;
}

bool PersistentData::Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool PersistentData::ReadAll(const std::filesystem::path& path, std::string& out, std::string& error, size_t maxBytes) {
  return Resources::ReadText(path, out, error, maxBytes);
}

uint64_t PersistentData::AtomicWriteCount() { return State().m_AtomicWrites; }

bool PersistentData::WriteAtomic(const std::filesystem::path& path, const std::string& text, std::string& error) {
  DataFolderState& state = State();
  ++state.m_AtomicWrites;
  state.m_Saved = false;
  if (!OutputFile::Replace(path, text, error, true)) return false;
  state.m_Saved = true;
#ifdef __EMSCRIPTEN__
  // In the browser the data folder lives in memory over the page's IndexedDB store: the page
  // (web/page.js) copies it there now, so a closed or killed tab keeps this write.
  EM_ASM({
    if (Module.orvaneDataWritten) Module.orvaneDataWritten();
  });
#endif
  return true;
}

void PersistentData::RemoveTemporaries(const std::filesystem::path& path) {
  const std::string prefix = path.filename().string() + ".tmp";
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    // symlink_status: a link is judged (and removed) as itself, never as what it points to.
    const auto type = it->symlink_status(ec).type();
    if (type == std::filesystem::file_type::regular || type == std::filesystem::file_type::symlink)
      ::unlink(it->path().c_str());
  }
}

bool PersistentData::AppendLine(const std::filesystem::path& path, const std::string& line, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot open " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "cannot write " + path.string() + ": not a regular file";
    ::close(fd);
    return false;
  }
  // One write of the line and its feed (no copy: a report allocates nothing); O_APPEND puts it
  // whole at the end.
  char feed = '\n';
  iovec parts[2] = {{const_cast<char*>(line.data()), line.size()}, {&feed, 1}};
  ssize_t written;
  do written = ::writev(fd, parts, 2);
  while (written < 0 && errno == EINTR);
  bool ok = written == static_cast<ssize_t>(line.size() + 1);
  if (!ok && written >= 0) {
    // A short write (a full disk): the rest, as far as it goes.
    const size_t done = static_cast<size_t>(written);
    ok = (done >= line.size() || OutputFile::WriteAll(fd, std::string_view(line).substr(done))) &&
         (done > line.size() || ::write(fd, &feed, 1) == 1);
  }
  const bool closed = ::close(fd) == 0;
  if (!ok || !closed) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

bool PersistentData::Truncate(const std::filesystem::path& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  const bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::ftruncate(fd, 0) == 0;
  if (!ok)
    error = "cannot empty " + path.string() +
            (S_ISREG(info.st_mode) ? ": " + std::string(std::strerror(errno)) : ": not a regular file");
  ::close(fd);
  return ok;
}

bool PersistentData::CheckWritable() {
  std::string error, temp;
  bool ok = EnsureFolder(&error);
  if (ok) {
    // The test file of a run killed in the middle of this goes first.
    const std::filesystem::path probe = Folder() / ".write-test";
    RemoveTemporaries(probe);
    const int fd = OutputFile::CreateTemporary(probe, temp, error);
    ok = fd >= 0;
    if (ok) {
      ok = OutputFile::WriteAll(fd, "orvane") && ::fsync(fd) == 0;
      if (!ok) error = "cannot write " + temp + ": " + std::strerror(errno);
      ::close(fd);
      ::unlink(temp.c_str());
    }
  }
  if (!ok) {
    State().m_Saved = false;
    Log::Warning("The data folder " + Folder().string() + " cannot be written (" + error +
                 "): the game plays, but its progress will not be saved");
  }
  return ok;
}

namespace {
// Opens a folder's lock file without following a link or waiting on a FIFO; -1 on failure.
int OpenLockFile(const std::filesystem::path& folder, bool create) {
  const int flags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT : 0);
  const int fd = ::open((folder / PersistentData::LOCK_FILE_NAME).c_str(), flags, 0644);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}
}  // namespace

PersistentData::LockResult PersistentData::Lock(std::string* holder) {
#if defined(__EMSCRIPTEN__)
  (void)holder;
  return LockResult::Unsupported;
#else
  DataFolderState& state = State();
  if (state.m_LockFd >= 0) return LockResult::Held;
  if (!EnsureFolder()) return LockResult::Unsupported;  // said by CheckWritable; nothing to share
  const int fd = OpenLockFile(Folder(), true);
  if (fd < 0) return LockResult::Unsupported;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool inUse = errno == EWOULDBLOCK;
    if (inUse && holder) {
      char text[32] = {};
      const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
      holder->assign(text, n > 0 ? static_cast<size_t>(n) : 0);
      while (!holder->empty() && (holder->back() == '\n' || holder->back() == ' ')) holder->pop_back();
    }
    ::close(fd);
    // A file system without locks (some network mounts) cannot share the folder safely either
    // way: the game plays as it did before locks.
    return inUse ? LockResult::InUse : LockResult::Unsupported;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    (void)written;  // the id is for messages only
  }
  state.m_LockFd = fd;
  return LockResult::Held;
#endif
}

void PersistentData::Unlock() {
  DataFolderState& state = State();
  if (state.m_LockFd < 0) return;
  ::close(state.m_LockFd);
  state.m_LockFd = -1;
}

bool PersistentData::IsLockHeld(const std::filesystem::path& folder) {
#if defined(__EMSCRIPTEN__)
  (void)folder;
  return false;
#else
  const int fd = OpenLockFile(folder, false);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
#endif
}

bool PersistentData::IsSaved() { return State().m_Saved; }

int PersistentData::ExitCode(int exitCode) {
  if (State().m_Saved) return exitCode;
  Log::Error("The progress of this session was not saved: the data folder " + Folder().string() + " cannot be written");
  return exitCode != 0 ? exitCode : EXIT_NOT_SAVED;
}

}  // namespace Orvane::Engine
