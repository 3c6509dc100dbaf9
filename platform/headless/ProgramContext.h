#pragma once
// What a program's entry gets when it runs headless: the host, the forms
// registry, the fake clock and the recording shell, the folders and the
// start time. The entry builds its program state (with MakeClock and
// MakeShell, which forward to the runner's, so the records stay readable
// after the run), keeps it alive with Keep, registers its windows in
// forms(), shows the first window and returns; the runner then plays the
// scenario's steps as the user.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock/Clock.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeptObjects.h"

namespace kvt::headless {

// Keep / ReleaseKept hold the program state until the run ends.
class ProgramContext : public ui::KeptObjects {
 public:
  ProgramContext(HeadlessHost& host, ui::Forms& forms, FakeClock& clock, RecordingShell& shell,
                 std::filesystem::path programFolder, std::filesystem::path dataFolder, DateTime start);
  ~ProgramContext();
  ProgramContext(const ProgramContext&) = delete;
  ProgramContext& operator=(const ProgramContext&) = delete;

  HeadlessHost& host;
  FakeClock& clock;
  RecordingShell& shell;
  const std::filesystem::path programFolder, dataFolder;
  const DateTime start;

  // The windows by name: the runner's registry, unless the entry points it
  // at one its program state owns.
  ui::Forms& forms() const { return *forms_; }
  void UseForms(ui::Forms& forms) { forms_ = &forms; }

  // A clock for the program state: reads the runner's fake clock.
  std::unique_ptr<Clock> MakeClock() const;
  // A shell for the program state: the runner's recording shell, with each
  // program started and document opened noted in the transcript.
  std::unique_ptr<Shell> MakeShell() const;


 private:
  ui::Forms* forms_;
};

using ProgramEntry = std::function<void(ProgramContext&)>;

// The programs a scenario can run, by name (case-insensitive).
class ProgramRegistry {
 public:
  void Register(std::string name, ProgramEntry entry);
  const ProgramEntry* Find(const std::string& name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, ProgramEntry> entries_;  // by lower-case name
};

}  // namespace kvt::headless
