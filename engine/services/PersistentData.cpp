#include "engine/services/PersistentData.h"

#include "engine/assets/Resources.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Orvane::Engine {

namespace {
uint64_t g_AtomicWrites = 0;

std::filesystem::path& FolderPath() {
  static std::filesystem::path folder = PersistentData::DefaultFolder();
  return folder;
}
}  // namespace

std::filesystem::path PersistentData::DefaultFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "orvane";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "orvane";
  return std::filesystem::current_path() / "orvane-data";
}

void PersistentData::SetFolder(std::filesystem::path folder) { FolderPath() = std::move(folder); }
const std::filesystem::path& PersistentData::Folder() { return FolderPath(); }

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

bool PersistentData::ReadAll(const std::filesystem::path& path, std::string& out, std::string& error) {
  return Resources::ReadText(path, out, error);
}

uint64_t PersistentData::AtomicWriteCount() { return g_AtomicWrites; }

bool PersistentData::WriteAtomic(const std::filesystem::path& path, const std::string& text, std::string& error) {
  ++g_AtomicWrites;
  const std::filesystem::path temp = path.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + temp.string() + ": " + std::strerror(errno);
    return false;
  }
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      error = "cannot write " + temp.string() + ": " + std::strerror(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  if (::fsync(fd) != 0) {
    error = "cannot flush " + temp.string() + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    error = "cannot close " + temp.string() + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path.string() + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool PersistentData::AppendLine(const std::filesystem::path& path, const std::string& line, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (!file) {
    error = "cannot open " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  const bool ok = std::fwrite(line.data(), 1, line.size(), file) == line.size() && std::fputc('\n', file) != EOF;
  const bool closed = std::fclose(file) == 0;
  if (!ok || !closed) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace Orvane::Engine
