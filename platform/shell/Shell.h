#pragma once
// Starting programs and opening documents. Programs are started from an
// argument vector, never through a command interpreter with text pasted in.

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace kvt {

class Shell {
 public:
  virtual ~Shell() = default;
  // Starts a program without waiting. False when it could not be started.
  virtual bool StartProgram(const std::vector<std::string>& argv) = 0;
  // Opens a document or web address with the desktop's handler; true only
  // when the handler accepted the request.
  virtual bool OpenDocument(const std::string& pathOrUrl) = 0;
  virtual void Beep() = 0;
  virtual std::string HostName() = 0;
};

struct SystemShellOptions {
  // Folders searched for a program named without a "/", ":"-separated;
  // empty means the process's PATH. Empty entries (the current folder)
  // are never searched.
  std::string searchPath;
  // How long OpenDocument waits for xdg-open's verdict before taking a
  // still running xdg-open as accepted.
  std::chrono::milliseconds openWait{5000};
};

// The real desktop: fork/exec, xdg-open, the terminal bell, gethostname.
// Started programs are grandchildren handed to init, so they never linger
// as zombies and no SIGCHLD handling is needed.
class SystemShell final : public Shell {
 public:
  explicit SystemShell(SystemShellOptions options = {}) : options_(std::move(options)) {}
  // True once the program's exec succeeded (a missing, non-executable or
  // unloadable program gives false); its exit is not awaited.
  bool StartProgram(const std::vector<std::string>& argv) override;
  // Runs xdg-open with the text as its one argument (a text starting with
  // "-" is passed as "./-..." so it cannot read as an option). True when
  // xdg-open exits 0, or is still running after openWait (it may be running
  // the handler in the foreground); false when xdg-open is missing or
  // exits with an error (no handler, no such file).
  bool OpenDocument(const std::string& pathOrUrl) override;
  void Beep() override;  // BEL on standard error
  std::string HostName() override;  // gethostname; "" when that fails

 private:
  SystemShellOptions options_;
};

// For tests: records each request instead of doing it.
class RecordingShell final : public Shell {
 public:
  bool StartProgram(const std::vector<std::string>& argv) override;
  bool OpenDocument(const std::string& pathOrUrl) override;
  void Beep() override { ++beeps; }
  std::string HostName() override { return hostName; }

  std::vector<std::vector<std::string>> started;
  std::vector<std::string> opened;
  int beeps = 0;
  std::string hostName = "TESTHOST";
  bool acceptOpen = true;   // what OpenDocument answers
  bool acceptStart = true;
};

}  // namespace kvt
