/*
 * Removes withdrawn students by overwriting their records with the end-marker record, after noting
 * them in the exceptions file. Two entry points share one scan: one takes every withdrawn student,
 * the other only those a rule picks by today's date. Both pause the timers, then check the station
 * and the code before touching anything. Afterwards an order pass puts the overwritten records
 * behind the last student, and only then does the student count shrink by as many.
 */
#include "maintenance/withdrawn/WithdrawnRemoval.h"

#include "core/calendar/DayCode.h"
#include "core/records/ExceptionLine.h"
#include "core/records/LostRecords.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentFileOrder.h"
#include "core/records/StudentPass.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/NativeFolder.h"
#include "core/services/PortCalls.h"
#include "core/services/ShellCalls.h"
#include "core/services/StartUpTrace.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/settings/StationRole.h"
#include "core/windows/WaitWindow.h"
#include "data/StudentRecord.h"
#include "maintenance/VerificationCode.h"
#include "maintenance/repairs/StudentFileRepairs.h"
#include "platform/fs/RecordImage.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kPublisherOnly = "Please quit KVT and log back on as a 'Publisher' to do this.";
constexpr const char* kCodePrompt = "Enter verification code to remove records";

// Only a station whose file is the whole truth, and only with the code.
bool MayRemove(ProgramState& s, const std::string& title) {
  // Tested before the code is asked for, so a station that may not remove anything is told so at
  // once.
  if (!KnowsEveryStudent(s)) {
    Tell(s, kPublisherOnly, ui::MsgIcon::Exclamation, title);
    return false;
  }
  return AskVerificationCode(s, kCodePrompt, title) == CodeCheck::Right;
}

// Reads the whole file, adds one line for each removed student and writes it back in a single
// replacement. The day code is filled in first if it is still empty, because every line carries
// it.
void AppendExceptionLines(ProgramState& s, const std::vector<StudentRecord>& removed) {
  if (s.core.dj.empty()) TODAY(s);
  std::string bytes = ReadAllIfThere(s.fs, kExceptionsFile);
  // An old last line without a line feed is ended first; otherwise the first new entry would run
  // on from it.
  if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
  for (const StudentRecord& r : removed) bytes += ExceptionLineText(s.core.dj, r.StudentID(), r.Name()) + "\r\n";
  ReplaceFile(s.fs, kExceptionsFile, bytes);
}

// The rescue features of other stations read the shared copy.
void ShareExceptions(ProgramState& s) {
  // An empty folder means there is nowhere to share to. The file name is joined on without a
  // separator, so the folder has to bring its own.
  const std::string& shared = s.core.sharing.SharedFolder();
  if (shared.empty()) return;
  // The removal is already on disk at this point, so a failed copy is only reported and undoes
  // nothing.
  try {
    CopyWhole(s.fs, kExceptionsFile, shared + kExceptionsFile);
  } catch (const FileError& e) {
    Tell(s, "The list of deleted students was not copied to the shared folder. " + FileErrorMessage(s, e),
         ui::MsgIcon::Exclamation);
  }
}

void OfferReport(ProgramState& s, std::uint32_t removed) {
  if (!AskYes(s, "Would you like to view and/or print a list of the deleted records in NotePad?",
              std::to_string(removed) + " Records Removed"))
    return;
  // If the document does not open, the message tells the user where the file lies, so the list can
  // still be found by hand.
  if (!OpenDocument(s, s.fs.Resolve(kWithdrawnReportFile).string()))
    Tell(s, std::string("The list could not be opened. It is the file ") + kWithdrawnReportFile +
                " in the data folder" + FolderOnThisComputer(s.fs, kWithdrawnReportFile) + ".",
         ui::MsgIcon::Exclamation);
}

// The order pass moves the deleted records behind the last student; j then
// stops before them.
void PutRemovedBehindTheLast(ProgramState& s, std::uint32_t removed) {
  // Has to run while the count still covers the overwritten records. Shrinking it first would cut
  // off real students at the end and leave the blanks among the names.
  CheckOrder(s);
  ForgetShownStudent(s);
  CoreState& c = s.core;
  // With 500 students and 12 removed the count becomes 488. The comparison guards the unsigned
  // subtraction: a count not above the number removed gives 0 instead of wrapping round to a huge
  // value.
  c.StudentCount = c.StudentCount > removed ? c.StudentCount - removed : 0;
}

}  // namespace

// Only reads. Records are numbered from 1, so the loop includes StudentCount itself.
std::uint32_t CountWithdrawn(ProgramState& s) {
  CoreState& c = s.core;
  const StudentPass pass(s);
  std::uint32_t count = 0;
  for (std::uint32_t n = 1; n <= c.StudentCount; ++n)
    if (IsWithdrawn(ReadStudent(s, n).record)) ++count;
  return count;
}

// Scans every record once and gathers the changes in an image of the file, which is written out by
// one Commit at the end. A file error during the scan therefore leaves the student file as it was.
// The caller's test is asked only about withdrawn records, and the names come back in file order.
std::vector<std::string> RemoveWithdrawnRecords(ProgramState& s,
                                                const std::function<bool(const StudentRecord&)>& picked,
                                                const RemovalProgress& progress) {
  CoreState& c = s.core;
  std::vector<StudentRecord> removed;
  {
    const StudentPass pass(s);
    RecordImage students(c.studentFile);
    const StudentRecord deleted = EndMarkerRecord();
    for (std::uint32_t n = 1; n <= c.StudentCount; ++n) {
      const StudentOnFile student = ReadStudent(s, n);
      const bool take = IsWithdrawn(student.record) && picked(student.record);
      if (take) {
        removed.push_back(student.record);
        students.Write(n, deleted.Bytes());
      }
      // Called for every record, taken or not. If record 7 is the second one taken it gets 7, 2
      // and the name; for a record left alone the name is empty.
      if (progress) progress(n, static_cast<std::uint32_t>(removed.size()), take ? student.record.Name() : "");
    }
    if (!removed.empty()) {
      // The exception lines go first: if writing them fails, the error leaves before Commit and
      // the students are still on file.
      AppendExceptionLines(s, removed);
      students.Commit(s.fs);
      // The student on show may be one of those just overwritten.
      ForgetShownStudent(s);
    }
  }
  std::vector<std::string> names;
  for (const StudentRecord& r : removed) names.push_back(r.Name());
  return names;
}

// Takes every withdrawn student, whatever the date. A file error in the scan ends the work before
// the rescue copy, the order or the count is touched. Publishing comes last, so that what goes out
// is already in order and has the new count.
void DeleteWithdrawnStudents(ProgramState& s) {
  const std::string title = "Delete All Withdrawn Students";
  const TimersPaused paused(s);
  if (!MayRemove(s, title)) return;
  CoreState& c = s.core;
  std::vector<std::string> removed;
  try {
    WaitWindow wait(s, "Scaning student records", c.StudentCount);
    removed = RemoveWithdrawnRecords(s, [](const StudentRecord&) { return true; },
                                     [&wait](std::uint32_t n, std::uint32_t count, const std::string& name) {
                                       wait.Progress(n);
                                       // A name arrives only for a removed record, so the caption
                                       // keeps the latest one while the bar moves on.
                                       if (!name.empty()) wait.Caption(" " + std::to_string(count) + " " + name);
                                     });
  } catch (const FileError& e) {
    Tell(s, "No student was removed. " + FileErrorMessage(s, e), ui::MsgIcon::Critical, title);
    return;
  }
  Tell(s, " " + std::to_string(removed.size()) + " records deleted", ui::MsgIcon::None, title);
  // A failure here is told but does not stop the work, since the changed student file still needs
  // its order pass.
  try {
    // The rescue copy still holds the removed students.
    if (s.fs.FileExists(kRescueCopyFile)) s.fs.Kill(kRescueCopyFile);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, title);
  }
  PutRemovedBehindTheLast(s, static_cast<std::uint32_t>(removed.size()));
  if (IsPublisherStation(c.sharing)) RunStep(s, s.ports.sharing.publishNow);
  if (!c.sharing.WebPath.empty()) RunStep(s, s.ports.sharing.publishWeb);
}

// Returns false if the station or code check fails or the scan meets a file error. Once the scan
// has gone through it returns true, even if the rule picked nobody or the list could not be
// written. The listed figure plays no part in the choice and goes only into the report.
bool RemoveWithdrawnByRule(ProgramState& s, WithdrawnRule rule, std::uint32_t listed) {
  const std::string title = "Remove Records of Withdrawn " + s.core.StudentsWord;
  TimersPaused paused(s);
  if (!MayRemove(s, title)) return false;
  if (s.core.dj.empty()) TODAY(s);
  // Worked out once before the scan, so every record is judged against the same day.
  const int today = DayNumber(s.core.dj);
  std::vector<std::string> removed;
  try {
    WaitWindow wait(s, "Scaning student records", s.core.StudentCount);
    removed = RemoveWithdrawnRecords(
        s, [rule, today](const StudentRecord& r) { return RemovedUnder(r, rule, today); },
        [&wait](std::uint32_t n, std::uint32_t, const std::string&) { wait.Progress(n); });
  } catch (const FileError& e) {
    Tell(s, "No student was removed. " + FileErrorMessage(s, e), ui::MsgIcon::Critical, title);
    return false;
  }
  // With nobody removed the exceptions file has gained no lines, so there is nothing new to copy.
  if (!removed.empty()) ShareExceptions(s);
  try {
    ReplaceLines(s.fs, kWithdrawnReportFile, WithdrawnReport(NowText(s), rule, s.core.StudentsWord, removed, listed));
    OfferReport(s, static_cast<std::uint32_t>(removed.size()));
  } catch (const FileError& e) {
    Tell(s, "The students were removed, but their list was not written. " + FileErrorMessage(s, e),
         ui::MsgIcon::Exclamation, title);
  }
  try {
    RemoveBlankNames(s);
  } catch (const ProgramEnded&) {
    // Keeps the guard from starting the timers again in a program that is ending; the exception
    // then travels on.
    paused.Dismiss();
    throw;
  }
  // Not compacted: the deleted records still go behind the last student,
  // so no lookup meets them among the names.
  PutRemovedBehindTheLast(s, static_cast<std::uint32_t>(removed.size()));
  return true;
}

}  // namespace kvt
