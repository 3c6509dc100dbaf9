#include "platform/shell/Spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace kvt::spawn {
namespace {

// What a child tells the parent through the report pipe.
enum class ReportKind : int { ExecFailed = 1, ForkFailed = 2, Exited = 3, Signalled = 4 };
struct Report {
  ReportKind kind;
  int value;
};

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string DefaultSearchPath() {
  if (const char* path = std::getenv("PATH"); path && *path) return path;
  return "/usr/local/bin:/usr/bin:/bin";
}

// Only async-signal-safe calls from here on: the parent may have threads.
void WriteReport(int fd, ReportKind kind, int value) {
  const Report r{kind, value};
  while (write(fd, &r, sizeof r) < 0 && errno == EINTR) {
  }
}

[[noreturn]] void ExecOrReport(const char* file, char* const* argv, int reportFd) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);
  execv(file, argv);
  WriteReport(reportFd, ReportKind::ExecFailed, errno);
  _exit(127);
}

// The watcher: runs the program as its child and reports how it ended.
[[noreturn]] void WatchProgram(const char* file, char* const* argv, int reportFd) {
  const pid_t program = fork();
  if (program < 0) {
    WriteReport(reportFd, ReportKind::ForkFailed, errno);
    _exit(1);
  }
  if (program == 0) ExecOrReport(file, argv, reportFd);
  signal(SIGPIPE, SIG_IGN);  // the parent may have stopped listening
  int status = 0;
  while (waitpid(program, &status, 0) < 0) {
    if (errno != EINTR) _exit(1);
  }
  if (WIFEXITED(status)) {
    WriteReport(reportFd, ReportKind::Exited, WEXITSTATUS(status));
  } else {
    WriteReport(reportFd, ReportKind::Signalled, WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  }
  _exit(0);
}

struct Launch {
  bool forked = false;
  int reportFd = -1;
};

// Forks a short-lived middle child that forks the worker (the program
// itself, or its watcher) and exits at once; the middle child is reaped
// here, so the worker belongs to init.
Launch LaunchOrphan(const std::string& file, const std::vector<std::string>& args, bool watch) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  const pid_t middle = fork();
  if (middle < 0) {
    close(fds[0]);
    close(fds[1]);
    return {};
  }
  if (middle == 0) {
    close(fds[0]);
    const pid_t worker = fork();
    if (worker < 0) {
      WriteReport(fds[1], ReportKind::ForkFailed, errno);
      _exit(1);
    }
    if (worker == 0) {
      if (watch) WatchProgram(file.c_str(), argv.data(), fds[1]);
      ExecOrReport(file.c_str(), argv.data(), fds[1]);
    }
    _exit(0);
  }
  close(fds[1]);
  while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
  }
  return {true, fds[0]};
}

// The next report, or nullopt at end of pipe or when the deadline passed
// (timedOut tells which). Unbounded waits until one of them comes.
std::optional<Report> ReadReport(int fd, std::chrono::steady_clock::time_point deadline,
                                 bool bounded, bool& timedOut) {
  timedOut = false;
  for (;;) {
    int timeoutMs = -1;
    if (bounded) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      timeoutMs = left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, timeoutMs);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (ready == 0) {
      timedOut = true;
      return std::nullopt;
    }
    Report r{};
    const ssize_t n = read(fd, &r, sizeof r);
    if (n < 0 && errno == EINTR) continue;
    if (n != static_cast<ssize_t>(sizeof r)) return std::nullopt;
    return r;
  }
}

}  // namespace

std::string FindProgram(const std::string& name, const std::string& searchPath) {
  if (name.empty()) return "";
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : "";
  const std::string path = searchPath.empty() ? DefaultSearchPath() : searchPath;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) {
      std::string candidate = path.substr(start, end - start);
      if (candidate.back() != '/') candidate += '/';
      candidate += name;
      if (IsExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return "";
}

bool StartDetached(const std::string& file, const std::vector<std::string>& argv) {
  const Launch launch = LaunchOrphan(file, argv, false);
  if (!launch.forked) return false;
  // A successful exec closes the pipe without a word.
  bool timedOut = false;
  const std::optional<Report> r = ReadReport(launch.reportFd, {}, false, timedOut);
  close(launch.reportFd);
  return !r.has_value();
}

std::optional<int> RunDetachedWithin(const std::string& file, const std::vector<std::string>& argv,
                                     std::chrono::milliseconds wait) {
  const Launch launch = LaunchOrphan(file, argv, true);
  if (!launch.forked) return -1;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  bool timedOut = false;
  const std::optional<Report> r = ReadReport(launch.reportFd, deadline, true, timedOut);
  close(launch.reportFd);
  if (timedOut) return std::nullopt;
  if (r && r->kind == ReportKind::Exited) return r->value;
  return -1;
}

}  // namespace kvt::spawn
