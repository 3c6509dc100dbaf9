/*
 * Leaves the open data folder for another by recording the target in a pointer file in this year's
 * folder, closing the data files and ending the program; the target is not opened in this process.
 * SwitchToArchive runs the steps in an order that matters: the target is checked and completed
 * before anything is closed or published, and the pointer is written before the data files close.
 * Until then a failure returns to the running program.
 */
#include "maintenance/archives/ArchiveSwitch.h"

#include "core/calendar/SchoolYear.h"
#include "core/records/OpenFiles.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/ProgramFiles.h"
#include "core/services/UserTalk.h"
#include "core/settings/StationRole.h"
#include "core/windows/SharedWindows.h"
#include "maintenance/archives/ArchiveFolders.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kSwitchTitle = "Archive Assistant";

// Record rescue between stations stays off while the data moves.
void RescueOff(ProgramState& s) {
  // An empty shared folder means there is no place for the marker. A failure to make it is told
  // but does not stop the switch.
  const std::string& shared = s.core.sharing.SharedFolder();
  if (shared.empty()) return;
  try {
    // Another station may make it at the same moment: one is enough.
    CreateWholeUnlessThere(s.fs, shared + "ddrs.off", "", ".tmp");
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, kSwitchTitle);
  }
}

// Only the Publisher on current data publishes; the web pages wait.
void PublishBeforeLeaving(ProgramState& s) {
  SharingValues& sharing = s.core.sharing;
  if (!IsPublisherStation(sharing) || !s.core.dataYear.IsCurrent()) return;
  const bool web = sharing.WebEngineOn;
  sharing.WebEngineOn = false;
  RunStep(s, s.ports.sharing.publishNow);
  // The earlier value goes back rather than true, since the flag may have been off already.
  sharing.WebEngineOn = web;
}

// No pointer file stands for home itself. With home kvt02, a switch to kvt01 writes that path into
// kvt02's pointer, and a switch back to kvt02 deletes it.
void PointNextStartAt(ProgramState& s, const std::string& home, const std::string& target) {
  const std::string pointer = InFolder(home, kArchivePointerFile);
  if (NamesEqual(home, target)) {
    if (s.fs.FileExists(pointer)) s.fs.Kill(pointer);
    return;
  }
  ReplaceLines(s.fs, pointer, {target});
}

}  // namespace

// On current data the working folder is home. In an archive, the first line of the archive's own
// pointer file names it; a file that is missing, empty or unreadable falls back to the year folder
// beside the archive.
std::string HomeFolder(ProgramState& s, const std::string& workingFolder) {
  if (s.core.dataYear.IsCurrent()) return workingFolder;
  const std::string wayBack = InFolder(workingFolder, kArchivePointerFile);
  try {
    const std::vector<std::string> lines = s.fs.FileExists(wayBack) ? ReadLines(s.fs, wayBack) : std::vector<std::string>{};
    if (!lines.empty() && !lines[0].empty()) return lines[0];
  } catch (const FileError&) {
    // This year's folder beside the archive, as the start makes it.
  }
  return ParentFolder(workingFolder) + YearFolderName(s);
}

void SwitchToArchive(ProgramState& s, const std::string& workingFolder, const std::string& target) {
  RescueOff(s);
  if (NamesEqual(workingFolder, target)) {
    Tell(s, "There is no need to switch to the current working directory.", ui::MsgIcon::Exclamation, kSwitchTitle);
    return;
  }
  try {
    // This can change the target even if the switch is then refused, as back-ups are renamed on
    // the way to finding a name that has none.
    if (const auto missing = CompleteYearFolder(s.fs, target)) {
      Tell(s, "This directory is missing one or more files. Please try another.", ui::MsgIcon::Exclamation,
           std::string(kSwitchTitle) + " - " + *missing);
      return;
    }
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, kSwitchTitle);
    return;
  }
  RunStep(s, s.ports.startup.closeWorkingDirectoryFixed);
  PublishBeforeLeaving(s);
  const bool fromCurrent = s.core.dataYear.IsCurrent();
  const std::string home = HomeFolder(s, workingFolder);
  try {
    // Done while the data files are still open, because the way out below returns to a program
    // that goes on using them.
    PointNextStartAt(s, home, target);
  } catch (const FileError& e) {
    Tell(s, "The program stays with the data it has open. " + FileErrorMessage(s, e), ui::MsgIcon::Critical, kSwitchTitle);
    return;
  }
  CloseDataFiles(s);
  if (!fromCurrent) {
    ShowNotice(s, "Directory changed relaunch program.");
    // This branch counts on EndProgram not returning; otherwise the launcher below would be
    // started as well.
    EndProgram("archive switch", 0);
  }
  const std::string launcher = (s.programFolder / std::string(kLauncherProgramFile)).string();
  // A launcher that does not start is only reported: the data files are closed and the pointer is
  // set, so the program ends either way.
  if (!s.shell->StartProgram({launcher}))
    Tell(s, "KVT could not start " + launcher + ". Please start KVT again yourself.", ui::MsgIcon::Exclamation,
         kSwitchTitle);
  EndProgram("archive switch", 0);
}

}  // namespace kvt
