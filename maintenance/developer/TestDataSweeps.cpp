/*
 * Runs over the whole student file for three developer tools and reports a failed file step
 * through TellSweepFailed. SynchAll and MarkTestLetters change students, so they ask
 * MayChangeEveryStudent first; WritePhotoNames only reads them and goes straight ahead. SynchAll
 * returns to its caller, while the other two close the data files and end the program when they
 * succeed.
 */
#include "maintenance/developer/TestDataSweeps.h"

#include <vector>

#include "core/records/OpenFiles.h"
#include "core/records/PhotoLinks.h"
#include "core/records/StudentFile.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/standing/SynchDates.h"
#include "maintenance/StudentChangeGate.h"
#include "maintenance/endofterm/SchoolPasses.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

void TellSweepFailed(ProgramState& s, const FileError& e, const std::string& title) {
  Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, title);
}

}  // namespace

std::string PhotoNamedLine(const StudentRecord& r) {
  std::string name = r.NameTrimmed();
  // "Ann Lee Smith" gives "Ann_Lee Smith.jpg": later blanks stay, and a name without a blank is
  // left alone.
  const std::size_t blank = name.find(' ');
  if (blank != std::string::npos) name[blank] = '_';
  // A comma or quote in either would split the line for its reader.
  return LinkFieldText(Trim(r.StudentID())) + "," + LinkFieldText(name) + ".jpg";
}

std::string WithTestLetter(const std::string& flags, std::uint32_t nth) {
  // "ABC" becomes "BCM" for student 1 and "BCF" for student 2, so the length holds; empty flags
  // grow to one letter. The test for empty is needed because substr(1) would throw there.
  return (flags.empty() ? std::string() : flags.substr(1)) + (nth % 2 == 1 ? "M" : "F");
}

void SynchAll(ProgramState& s, const std::function<void(const std::string&)>& showName) {
  if (!MayChangeEveryStudent(s, "SynchAll")) return;
  TimersPaused paused(s);
  try {
    // Each student's sort is one write of its own, so a cut leaves every
    // history sorted or as it was.
    for (std::uint32_t k = 1; k <= s.core.StudentCount; ++k) {
      StudentOnFile student = ReadStudent(s, k);
      if (showName) showName(student.record.Name());
      SynchDates(s, student);
    }
  } catch (const FileError& e) {
    TellSweepFailed(s, e, "SynchAll");
    return;
  }
  s.host->Beep();
}

void WritePhotoNames(ProgramState& s) {
  // The lines are gathered before the file is touched, so a failed read leaves an earlier
  // IDlink.txt as it was.
  std::vector<std::string> lines;
  try {
    for (std::uint32_t k = 1; k <= s.core.StudentCount; ++k) {
      lines.push_back(PhotoNamedLine(StudentRecord(s.core.studentFile.Read(k))));
    }
    ReplaceLines(s.fs, kPhotoLinkFile, lines);
  } catch (const FileError& e) {
    TellSweepFailed(s, e, "PhotoNamed");
    return;
  }
  CloseDataFiles(s);
  EndProgram("photo names written", 0);
}

void MarkTestLetters(ProgramState& s) {
  if (!MayChangeEveryStudent(s, "View Extensions")) return;
  TimersPaused paused(s);
  // Counts the calls of the lambda, so the letters alternate in the order RewriteStudents visits
  // the records. Another run drops another flag: for the first student "AB" becomes "BM", then
  // "MM".
  std::uint32_t nth = 0;
  try {
    RewriteStudents(s, [&nth](StudentRecord& r) {
      r.SetFlagRegister(WithTestLetter(r.FlagRegister(), ++nth));
      return true;
    });
  } catch (const FileError& e) {
    TellSweepFailed(s, e, "View Extensions");
    return;
  }
  s.host->Beep();
  paused.Dismiss();
  CloseDataFiles(s);
  EndProgram("test letters written", 0);
}

}  // namespace kvt
