#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Orvane::Testing {

// What a game process may use.
struct ProcessLimits {
  // The largest file it may write (RLIMIT_FSIZE); 0 for no limit.
  uint64_t m_FileSizeLimit = 0;
  // The run draws through the system's GL driver (off screen or in a window): the driver keeps
  // allocations past exit and is unloaded before the leak check, so its frames cannot even be
  // named. The leak check is left off for such a run; every other run still has it.
  bool m_DrawsThroughTheDriver = false;
};

// The game executable run as a separate process, its standard output and error kept in files of
// a folder of its own.
class GameProcess {
 public:
  // Starts ORVANE_BINARY with `args` in `folder` (made if needed).
  GameProcess(const std::filesystem::path& folder, const std::vector<std::string>& args, ProcessLimits limits = {})
      : m_Folder(folder) {
    std::filesystem::create_directories(folder);
    m_Pid = ::fork();
    if (m_Pid == 0) {
      if (limits.m_FileSizeLimit > 0) {
        const rlimit limit{limits.m_FileSizeLimit, limits.m_FileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      if (limits.m_DrawsThroughTheDriver) {
        const char* options = std::getenv("ASAN_OPTIONS");
        const std::string merged = std::string(options ? options : "") + (options ? ":" : "") + "detect_leaks=0";
        ::setenv("ASAN_OPTIONS", merged.c_str(), 1);
      }
      const int out = ::open((folder / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = ::open((folder / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, 1);
      ::dup2(err, 2);
      std::vector<char*> argv{const_cast<char*>(ORVANE_BINARY)};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      ::execv(ORVANE_BINARY, argv.data());
      ::_exit(127);
    }
  }
  ~GameProcess() {
    if (m_Pid > 0 && !m_Done) {
      ::kill(m_Pid, SIGKILL);
      ::waitpid(m_Pid, nullptr, 0);
    }
  }
  void Signal(int signal) const { ::kill(m_Pid, signal); }
  // Waits until the process catches `signal` (its handler is installed, /proc tells), at most
  // `seconds`; false when it never did.
  bool WaitUntilCaught(int signal, double seconds = 10.0) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      std::ifstream status("/proc/" + std::to_string(m_Pid) + "/status");
      for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0 && (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1)
          return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  }
  // The exit code once the game ended (128 + the signal when a signal killed it), or -2 when it
  // was still running after `seconds`. The runs of the tests end by frames, levels or game time;
  // the default wait only catches a game that hangs, just inside the tests' own time limit, so
  // that a busy machine never fails a run that would have ended.
  int Wait(double seconds = 280.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!m_Done) {
      int status = 0;
      const pid_t done = ::waitpid(m_Pid, &status, WNOHANG);
      if (done == m_Pid) {
        m_Done = true;
        m_Exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        break;
      }
      if (std::chrono::steady_clock::now() > until) return -2;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return m_Exit;
  }
  std::string Out() const { return Read(m_Folder / "stdout.txt"); }
  std::string Err() const { return Read(m_Folder / "stderr.txt"); }

  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Runs the game to its end and gives its exit code (-2 when it still ran after `seconds`).
  static int Run(const std::filesystem::path& folder, const std::vector<std::string>& args, std::string* err = nullptr,
                 std::string* out = nullptr, ProcessLimits limits = {}, double seconds = 120.0) {
    GameProcess game(folder, args, limits);
    const int code = game.Wait(seconds);
    if (err) *err = game.Err();
    if (out) *out = game.Out();
    return code;
  }

 private:
  std::filesystem::path m_Folder;
  pid_t m_Pid = -1;
  bool m_Done = false;
  int m_Exit = -1;
};

// A folder under the temporary folder for one test, emptied first and removed after.
class TestFolder {
 public:
  explicit TestFolder(const std::string& name)
      : m_Path(std::filesystem::temp_directory_path() / ("orvane-app-" + std::to_string(::getpid()) + "-" + name)) {
    std::filesystem::remove_all(m_Path);
    std::filesystem::create_directories(m_Path);
  }
  ~TestFolder() { std::filesystem::remove_all(m_Path); }
  const std::filesystem::path& Path() const { return m_Path; }
  std::string operator/(const std::string& name) const { return (m_Path / name).string(); }

 private:
  std::filesystem::path m_Path;
};

}  // namespace Orvane::Testing
