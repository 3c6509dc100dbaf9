#pragma once
// "Ends the program": stops at once, without shut-down work, from wherever
// it is called (also inside nested modal windows). Each program's event
// loop catches it at the top; tests catch it to observe how a run ended.

#include <stdexcept>
#include <string>

namespace kvt {

class ProgramEnded : public std::exception {
 public:
  explicit ProgramEnded(std::string reason, int exitCode = 0)
      : reason_(std::move(reason)), exitCode_(exitCode) {}
  const char* what() const noexcept override { return reason_.c_str(); }
  const std::string& Reason() const { return reason_; }
  int ExitCode() const { return exitCode_; }

 private:
  std::string reason_;
  int exitCode_;
};

[[noreturn]] inline void EndProgram(const std::string& reason, int exitCode = 0) {
  throw ProgramEnded(reason, exitCode);
}

}  // namespace kvt
