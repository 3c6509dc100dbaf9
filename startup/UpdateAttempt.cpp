/*
 * Settles an update attempt noted in updateAttempt.txt by comparing its date with the running
 * version and with the days of the program files. If the newer program sits in the default install
 * folder instead of the program folder, HandToUpdater copies it to the shared folder, plants the
 * updater's marker and ends the run. The programReceived flag set here is read by
 * LeaveUpdaterHandOver at close-down. The attempt file goes in the end, except when the hand-over
 * is refused.
 */
#include "startup/UpdateAttempt.h"

#include <optional>
#include <vector>

#include "core/calendar/DayCode.h"
#include "core/services/InstallFolder.h"
#include "core/services/MasterLog.h"
#include "core/services/ProgramFiles.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "core/services/FileErrorMessage.h"
#include "platform/fs/FileError.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "platform/sign/ProgramSignature.h"
#include "state/ProgramState.h"
#include "startup/StartUpMessages.h"
#include "core/calendar/VersionDate.h"
#include "startup/VersionStamp.h"
#include "core/settings/SharedFolderCheck.h"
#include "core/settings/SharingFile.h"

namespace kvt {
namespace {

// The day number of a date in this school year's day codes.
int DayOfSchoolYear(ProgramState& s, const Date& d) { return DayNumber(DateCode(s, s.dates.ShortDate(d))); }

// Empty when the file is missing; otherwise the day of its time stamp, so the hour plays no part
// in the comparisons.
std::optional<int> FileDay(ProgramState& s, const std::string& path) {
  if (!s.fs.FileExists(path)) return std::nullopt;
  const FileTime t = s.fs.FileDateTime(path);
  return DayOfSchoolYear(s, Date{t.year, t.month, t.day});
}

// Copied under a work name and renamed: the updater never finds half a program.
void CopyUnderWorkName(ProgramState& s, const std::string& from, const std::string& to) {
  // The old file goes only once the new copy is whole, and it must go before the rename, which
  // needs the name free.
  s.fs.Copy(from, to + ".tmp");
  if (s.fs.FileExists(to)) s.fs.Kill(to);
  s.fs.Rename(to + ".tmp", to);
}

// The attempt file stays, so the next start tries again once sharing.txt
// is put right.
void RefuseHandOver(ProgramState& s, const std::string& shared, SharedFolderFault fault) {
  const std::string why = "the shared folder in sharing.txt (\"" + shared + "\") " + SharedFolderFaultText(fault);
  Trace(s, "Update not handed to the updater: " + why);
  WriteMasterLog(s, "Update not handed to the updater: " + why);
  Tell(s, "Your recent update could not be handed over to the updater, because " + why + "." + kBreak2 +
              "Please have the shared folder in sharing.txt set right (Sharing Path set-up), then relaunch KVT to "
              "try again.",
       ui::MsgIcon::Exclamation, "Update not handed over");
}

// False when the shared folder is not one to write the program into.
bool HandToUpdater(ProgramState& s, const std::string& attemptFile) {
  std::string shared = ReadSharingFile(s).value_or(SharingFile{}).folder;
  if (const SharedFolderFault fault = SharedFolderFaultFor(s, shared, s.fs.CurDir()); fault != SharedFolderFault::None) {
    RefuseHandOver(s, shared, fault);
    return false;
  }
  s.core.sharing.SetSharedFolder(shared);
  // Read back after setting, since the file names below are appended straight to it.
  shared = s.core.sharing.SharedFolder();
  const std::string install = kDefaultInstallFolder;
  const std::string copy = shared + kSharedProgramCopy;
  CopyUnderWorkName(s, install + std::string(kMainProgramFile), copy);
  const std::string signature = SignatureFileOf(install + std::string(kMainProgramFile));
  if (s.fs.FileExists(signature)) CopyUnderWorkName(s, signature, SignatureFileOf(copy));
  // The marker comes after the copies, so an updater that sees it finds the program already in the
  // shared folder.
  WriteLines(s.fs, s.BasePath() + kUpdaterMarker, {});
  Tell(s, "Your recent update was successful, but we need to move the files that you downloaded to the correct folder." +
              kBreak + kBreak + "Please relaunch KVT again now.");
  if (s.fs.FolderExists(s.BasePath() + "html")) {
    for (const std::string& name : s.fs.List(install + "html\\*.txt")) {
      CopyUnderWorkName(s, install + "html\\" + name, s.BasePath() + "html\\" + name);
    }
  }
  // Removed only now: if a copy above throws, the next start still finds the attempt file and
  // tries again.
  s.fs.Kill(attemptFile);
  EndProgram("update handed to the updater", 0);
}

}  // namespace

void LeaveUpdaterHandOver(ProgramState& s) {
  if (!s.fs.FileExists("sharing.txt")) return;
  try {
    // The path is written first; if that fails, the push request is not written either.
    ReplaceFile(s.fs, s.BasePath() + kUpdaterPathFile, s.fs.CurDir() + "\r\n");
    if (s.startup.programReceived) ReplaceFile(s.fs, s.BasePath() + kUpdaterPushMarker, "");
  } catch (const FileError& e) {
    Tell(s, "The updater will not find this station's files:" + kBreak2 + FileErrorMessage(s, e),
         ui::MsgIcon::Exclamation, "Close");
  }
}

void UpDateAttempt(ProgramState& s) {
  Trace(s, "User is attempting to update software");
  const std::string attemptFile = s.BasePath() + "updateAttempt.txt";
  const std::vector<std::string> lines = ReadLines(s.fs, attemptFile);
  const std::optional<Date> attempt = ReadVersionDate(lines.empty() ? "" : lines[0]);
  const std::optional<Date> running = ReadVersionDate(kVersionDate);
  // With a running version of 08-09-21, an attempt of 08-05-21 sets the flag, while one of the
  // same day does not.
  if (attempt && running && *attempt < *running) s.startup.programReceived = true;
  DateCode(s, "AB");  // StartUpDate takes its default when still empty
  const std::optional<Date> start = s.dates.Parse(s.core.StartUpDate, s.install.schoolYear);
  // The day numbers compared below count within this school year, so an attempt from before its
  // start is only cleared away.
  if (attempt && start && *attempt >= *start) {
    const int a = DayOfSchoolYear(s, *attempt);
    const std::optional<int> installed = FileDay(s, s.BasePath() + std::string(kMainProgramFile));
    // Take an attempt on day 40. A program file of day 40 or later counts as updated, while day 38
    // or no file goes on. In the install folder, day 39 drops the attempt without a message, and
    // day 40 is handed to the updater on a station that shares.
    if (!installed || a > *installed) {
      const std::string install = kDefaultInstallFolder;
      if (!RunsFromInstallFolder(s)) {
        if (const std::optional<int> downloaded = FileDay(s, install + std::string(kMainProgramFile))) {
          if (*downloaded < a) {
            s.fs.Kill(attemptFile);
            return;
          }
          // HandToUpdater returns only to refuse, and then the attempt file must stay.
          if (s.fs.FileExists("sharing.txt") && !HandToUpdater(s, attemptFile)) return;
        }
      }
      if (s.core.USA) {
        Tell(s, "Your KVT application has not been updated." + kBreak + kBreak + "Please select a path to: " + s.BasePath() +
                    " when you unzip the new files.");
      }
    }
  }
  s.fs.Kill(attemptFile);
}

}  // namespace kvt
