#pragma once
// A fresh program state on a temporary program folder: drive c: is a new
// temporary folder, the program folder is c:\kvt and the data folder
// c:\kvt\kvt21, which is the current folder. Its headless host answers
// the boxes for the user: a box the test queued no answer for fails it.
// The host has no window registry: logic under test shows no window
// (a test of windows attaches the screen with AttachScreen).

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/clock/Clock.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/TextFile.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/shell/Shell.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::test {

// The reason call ended the program, nothing when it returned.
inline std::optional<std::string> EndReason(const std::function<void()>& call) {
  try {
    call();
  } catch (const ProgramEnded& e) {
    return e.Reason();
  }
  return std::nullopt;
}

struct StateOptions {
  DateOrder order = DateOrder::MonthFirst;
  DateTime now{Date{2021, 9, 15}, 10, 15, 0};
  // Drive a: (removable media) as the folder c:\drive-a.
  bool driveA = false;
  // Drive c:'s folder; empty: a new temporary folder. It goes with the state.
  std::filesystem::path root{};
};

class TestState {
 public:
  explicit TestState(StateOptions options = {}) {
    root_ = options.root.empty() ? MakeTempFolder("kvt-core") : options.root;
    std::filesystem::create_directories(root_ / "kvt" / "kvt21");
    InstallSettings settings = DefaultInstallSettings(root_);
    settings.drives['c'] = root_;
    if (options.driveA) {
      std::filesystem::create_directories(root_ / "drive-a");
      settings.drives['a'] = root_ / "drive-a";
    }
    if (options.order == DateOrder::DayFirst) {
      settings.dates.order = DateOrder::DayFirst;
      settings.dates.shortDate = "d/m/yyyy";
    }
    auto clock = std::make_unique<FakeClock>(options.now);
    clock_ = clock.get();
    auto shell = std::make_unique<RecordingShell>();
    state_ = std::make_unique<ProgramState>(root_ / "kvt", std::move(settings), std::move(clock),
                                            std::move(shell));
    state_->fs.ChDir("c:\\kvt\\kvt21");
    host_ = std::make_unique<headless::HeadlessHost>(*clock_, *state_->shell);
    state_->host = host_.get();
    // A shared-file lock left by a run a sweep cut short is broken after its
    // looks without sleeping between them: nobody else holds it. The tests
    // that race live stations set waits of their own.
    state_->core.sharedLockWait.sleep = [](std::chrono::milliseconds) {};
  }
  ~TestState() {
    // The windows go before the host they report to.
    state_.reset();
    host_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TestState(const TestState&) = delete;
  TestState& operator=(const TestState&) = delete;

  ProgramState& s() { return *state_; }
  FakeClock& clock() { return *clock_; }
  headless::HeadlessHost& host() { return *host_; }
  // The window registry on the host, for tests that show windows.
  void AttachScreen() { state_->AttachUi(*host_); }
  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path DataFolder() const { return root_ / "kvt" / "kvt21"; }

  // maindata.dat as #1 and extend.dat as #2, as the opening of the data
  // files leaves them.
  void OpenDataFiles() {
    state_->core.studentFile = RecordFile(state_->fs, "maindata.dat", StudentRecord::kLength);
    state_->core.extendFile = RecordFile(state_->fs, "extend.dat", ExtensionRecord::kLength);
  }

  bool Exists(const std::string& path) const { return state_->fs.FileExists(path); }
  std::string Read(const std::string& path) const { return ReadAll(state_->fs, path); }
  std::vector<std::string> Lines(const std::string& path) const { return ReadLines(state_->fs, path); }
  // A missing file reads as no lines.
  std::vector<std::string> LinesIfAny(const std::string& path) const {
    return Exists(path) ? Lines(path) : std::vector<std::string>{};
  }
  void Write(const std::string& path, const std::string& bytes) { WriteAll(state_->fs, path, bytes); }

 private:
  std::filesystem::path root_;
  FakeClock* clock_ = nullptr;
  std::unique_ptr<headless::HeadlessHost> host_;
  std::unique_ptr<ProgramState> state_;
};

}  // namespace kvt::test
