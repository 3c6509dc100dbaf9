#pragma once
// The Qt application of a program: one per process, made first and gone
// last. Forms look like a tidy office program: the Fusion style in the
// desktop's grey, "MS Sans Serif" 8 pt text drawn in Liberation Sans.
//
// Without a display Qt cannot start: the program says so on standard error
// (run it from a desktop session, or under xvfb-run) and ends with
// kNoDisplayExitCode.
//
// Qt wants a private runtime folder (XDG_RUNTIME_DIR); a session without one
// gets a fresh folder of the process's own (mode 0700), gone with the
// application.

#include <filesystem>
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

// Makes a fresh private folder (mode 0700) under the temporary folder and
// points XDG_RUNTIME_DIR at it when that is not set; returns the folder
// made, empty when none was needed or none could be made. The folder holds
// "kvt.lock", locked while the process runs; first the folders of KVTs
// that were killed are removed.
std::string MakePrivateRuntimeFolder();
// The lock of the folder made is let go (the folder removed first).
void ReleasePrivateRuntimeFolder();
// Removes each "kvt-runtime-*" folder of this user under temp that no
// running KVT holds: its lock file there and free. Links, folders without
// a lock and other users' folders are left alone. Returns how many went.
int RemoveStaleRuntimeFolders(const std::filesystem::path& temp);

// What a program says when no display could be opened.
std::string NoDisplayNotice(const std::string& program);

}  // namespace kvt::qt
