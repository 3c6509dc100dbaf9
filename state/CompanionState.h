#pragma once
// The state of a companion program (KVTKeyward, KvtUpdate, KVTkb): only
// what their own work reads, the installation settings, the file system,
// the clock and the windows. None of them opens the main program's data
// files, so none builds its state.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/clock/Clock.h"
#include "platform/clock/Date.h"
#include "platform/fs/FileSystem.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Host.h"
#include "state/InstallSettings.h"

namespace kvt {

// A native folder in program form, with a trailing separator (BasePath).
std::string FolderPath(const std::filesystem::path& folder);

struct CompanionState {
  CompanionState(std::filesystem::path programFolder, InstallSettings settings, std::unique_ptr<Clock> clock);

  std::filesystem::path programFolder;  // the folder of the executable, native
  std::string BasePath() const { return FolderPath(programFolder); }
  InstallSettings install;
  FileSystem fs;
  DateFormat dates;
  std::unique_ptr<Clock> clock;

  // Set once by the program's entry with AttachUi.
  ui::Host* host = nullptr;
  std::unique_ptr<ui::Forms> forms;
  void AttachUi(ui::Host& screen);
};

// The changes the disk did not confirm (FileSystem::NoteUnconfirmedSave)
// taken and told in one box under title; nothing when there are none.
void TellUnconfirmedSaves(CompanionState& s, const char* title);
// From now on told so at the end of each user action and timer tick.
void TellUnconfirmedSavesAfterEachAction(CompanionState& s, const char* title);

// The desktop's: settings from the program folder and the system clock.
std::unique_ptr<CompanionState> MakeCompanionState(const std::filesystem::path& programFolder);

}  // namespace kvt
