#pragma once
// The Qt application of a program: one per process, made first and gone
// last. Forms look like a tidy office program: the Fusion style in the
// desktop's grey, "MS Sans Serif" 8 pt text drawn in Liberation Sans.
//
// Without a display Qt cannot start: the program says so on standard error
// (run it from a desktop session, or under xvfb-run) and ends with
// kNoDisplayExitCode.

#include <memory>
#include <string>
#include <vector>

namespace kvt::qt {

inline constexpr int kNoDisplayExitCode = 3;

struct ApplicationOptions {
  std::string name = "KVT";
  // Qt's platform plugin; empty lets Qt choose (xcb, wayland). Tests use
  // "offscreen".
  std::string platform;
};

class Application {
 public:
  Application(int argc, char** argv, ApplicationOptions options = {});
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// What a program says when no display could be opened.
std::string NoDisplayNotice(const std::string& program);

}  // namespace kvt::qt
