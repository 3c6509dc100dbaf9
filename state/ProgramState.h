#pragma once
// The one program state object: every program-wide value lives here,
// grouped by subsystem as they land. Each test builds a fresh one on a
// temporary program folder, so several programs can run in one process.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/clock/Clock.h"
#include "platform/clock/Date.h"
#include "platform/fs/FileSystem.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Host.h"
#include "state/CoreState.h"
#include "state/EntryState.h"
#include "state/InstallSettings.h"
#include "state/MaintenanceState.h"
#include "state/PrintingState.h"
#include "state/RecordScreenState.h"
#include "state/RosterState.h"
#include "state/SiteEditorState.h"
#include "state/StartupState.h"
#include "state/ports/Ports.h"

namespace kvt {

struct ProgramState {
  ProgramState(std::filesystem::path programFolder, InstallSettings settings,
               std::unique_ptr<Clock> clock, std::unique_ptr<Shell> shell);

  // Platform services.
  std::filesystem::path programFolder;   // BasePath, native
  InstallSettings install;
  FileSystem fs;
  DateFormat dates;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Shell> shell;

  // The screen: the host (Qt or headless) and the windows by name. Set
  // once by the program's entry with AttachUi; null in tests of logic
  // that shows no window.
  ui::Host* host = nullptr;
  std::unique_ptr<ui::Forms> forms;
  void AttachUi(ui::Host& screen);

  CoreState core;
  StartupState startup;
  RecordScreenState recordScreen;
  // The calls of one subsystem into another's work, by the subsystem that
  // fills them (core/services/PortCalls.h calls them).
  Ports ports;
  PrintingState printing;
  EntryState entry;
  SiteEditorState siteEditor;
  RosterState roster;
  MaintenanceState maintenance;

  // BasePath in program form, with a trailing separator.
  std::string BasePath() const;
};

// A state for the real desktop: settings from the program folder, the
// system clock and shell.
std::unique_ptr<ProgramState> MakeDesktopState(const std::filesystem::path& programFolder);

}  // namespace kvt
