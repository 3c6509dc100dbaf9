/*
 * Closes the program for the data year that is open. ShutDown removes markers and stops the timers
 * first; then an open archive leaves through LeaveArchive, while the current year goes on to
 * publishing, the recovery of lost records and the sharing of the exceptions list. A FileError in
 * any of this ends the program through EndWithError, so the hand-over and close-down steps after
 * the try block are then not run.
 */
#include "startup/ShutDown.h"

#include <optional>

#include "core/records/OpenFiles.h"
#include "core/records/DataLog.h"
#include "core/calendar/DayCode.h"
#include "core/records/LostRecords.h"
#include "core/records/StudentFile.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/UnconfirmedSavesTold.h"
#include "core/services/MasterLog.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "core/services/SchoolMode.h"
#include "core/windows/SharedWindows.h"
#include "core/services/TimerControl.h"
#include "core/services/PortCalls.h"
#include "platform/text/ByteText.h"
#include "startup/FileSteps.h"
#include "startup/StartUpMessages.h"
#include "startup/StartUpSequence.h"
#include "startup/UpdateAttempt.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {

namespace {

constexpr const char* kEndLine = "AA,AA,AA";

// Archived data open: back to this year's folder, then the end.
[[noreturn]] void LeaveArchive(ProgramState& s) {
  if (s.fs.FileExists("InArchive.txt")) {
    const std::vector<std::string> lines = ReadLines(s.fs, "InArchive.txt");
    CloseDataFiles(s);
    if (!lines.empty()) {
      // The line read is the way back that the start-up wrote. The folder changes before the
      // delete, so the marker removed is the one in the folder returned to.
      ChangeInto(s, lines[0]);
      KillIfThere(s, "InArchive.txt");
    }
    EndProgram("Close", 0);
  }
  const PointerFile pointer = ReadPointerFile(s);
  const std::string& path = pointer.holder;
  // "C:\kvt\a.txt" splits into "C:\kvt" and "a.txt"; a path without a separator is all name, and
  // the folder is then not changed.
  const auto cut = path.find_last_of("\\/");
  const std::string folder = cut == std::string::npos ? "" : path.substr(0, cut);
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  if (!folder.empty()) ChangeInto(s, folder);
  CloseDataFiles(s);
  KillIfThere(s, name);
  // The file in use is deleted first so that its kept copy, the same name with an X in front, can
  // take the name back.
  if (s.fs.FileExists("X" + name)) s.fs.Rename("X" + name, name);
  EndProgram("Close", 0);
}

bool SharesNoExceptions(const std::string& status) {
  // Three letters decide, in any case: "Edit" gives "edi" and does not share. An empty status
  // matches none and does share.
  const std::string role = AsciiLower(status.substr(0, 3));
  return role == "edi" || role == "con" || role == "sub";
}

void ShareExceptions(ProgramState& s) {
  if (SharesNoExceptions(s.core.sharing.NetUserStatus) || !s.fs.FileExists(kExceptionsFile)) return;
  // Compared as text. A day code up to "AJ" leaves the list untrimmed, but it is still copied.
  if (s.core.dj > "AJ") {
    const std::string since = DateCode(s, s.dates.ShortDate(AddDays(s.clock->Today(), -7)));
    ReplaceLines(s.fs, kExceptionsFile, TrimmedExceptions(ReadLines(s.fs, kExceptionsFile), since), ".new");
  }
  if (!s.core.sharing.SharedFolder().empty()) {
    const std::string shared = s.core.sharing.SharedFolder() + kExceptionsFile;
    try {
      s.fs.Copy(kExceptionsFile, shared);
    } catch (const FileError& e) {
      // The other stations keep the copy they have; the user knows this
      // station's did not reach them.
      const std::string text = FileErrorMessage(s, e) + "\r\n" + shared + " was not updated; the other stations keep the copy they have.";
      WriteMasterLog(s, text);
      Tell(s, text, ui::MsgIcon::Exclamation, "Close");
    }
  }
}

}  // namespace

std::vector<std::string> TrimmedExceptions(const std::vector<std::string>& lines, const std::string& sinceCode) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    // With sinceCode "CD", "CD,05" stays because the longer text is greater, while "CC,99" and a
    // bare "CD" go. End lines are dropped wherever they stand, so the one added below is the only
    // one.
    if (line != kEndLine && line > sinceCode) kept.push_back(line);
  }
  kept.push_back(kEndLine);
  return kept;
}

void ShutDown(ProgramState& s, const std::function<void()>& webTimerOff) {
  CoreState& c = s.core;
  // Lent from the recovery of lost records to the end of the program.
  std::optional<LentSchoolMode> closing;
  if (webTimerOff) webTimerOff();
  try {
    KillIfThere(s, s.BasePath() + "refreshweb.txt");
    if (!c.sharing.SharedFolder().empty()) KillIfThere(s, c.sharing.SharedFolder() + "bumpOn.txt");
    c.CurrentRecordNo = c.StudentCount + 1;
    if (s.fs.FileExists("testBench")) WriteDataLog(s, "TestBench:HomeClose Clicked - " + c.CurrentRecord.Name());
    StopTimers(s);
    if (!c.dataYear.IsCurrent()) LeaveArchive(s);
    ForgetShownStudent(s);
    RunStep(s, s.ports.sharing.publishWeb);
    // Lent only now, so publishWeb still ran under the earlier mode. The optional stands outside
    // the try block to keep the mode past its end.
    closing.emplace(s, SchoolMode::ShutDown);
    RecoverLostRecords(s);
    ShareExceptions(s);
  } catch (const FileError& e) {
    EndWithError(s, e);
  }
  LeaveUpdaterHandOver(s);
  RunStep(s, s.ports.sharing.closeDown);
  CloseDataFiles(s);
  // The end of the program ends no action that could tell them.
  TellUnconfirmedSaves(s);
  EndProgram("Close", 0);
}

}  // namespace kvt
