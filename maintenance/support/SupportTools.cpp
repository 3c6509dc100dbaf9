/*
 * Carries out the support actions that rewrite the log or the student file as a whole. Both
 * student tools follow the same order: ask for input, confirm, pass MayChangeStudents, write, then
 * end the program, so nothing goes on working with records loaded before the change. Small helpers
 * decide which bytes or which record number apply, apart from dialogs and file access. A FileError
 * during the write becomes a message and the program goes on.
 */
#include "maintenance/support/SupportTools.h"

#include <algorithm>

#include "core/records/DataLog.h"
#include "core/records/OpenFiles.h"
#include "core/records/StudentFile.h"
#include "core/lookup/StudentNames.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/LogStamp.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "core/windows/WaitWindow.h"
#include "data/StudentRecord.h"
#include "maintenance/DataFileNames.h"
#include "maintenance/NumberAnswer.h"
#include "maintenance/StudentChangeGate.h"
#include "maintenance/VerificationCode.h"
#include "maintenance/windows/frmUtilities.h"
#include "platform/fs/FileError.h"
#include "platform/fs/RecordImage.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "platform/ui/Ui.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kSupportCodePrompt = "This can not easily be undone. To go on, enter your verification code:";

// Only where this station's student file is the whole truth, and behind the code.
bool MayChangeStudents(ProgramState& s, const std::string& title) {
  // The station test comes first, so the verification code is asked for only where the change
  // could be made at all.
  return MayChangeEveryStudent(s, title) && AskVerificationCode(s, kSupportCodePrompt, title) == CodeCheck::Right;
}

void TellWriteFailed(ProgramState& s, const FileError& e, const std::string& title) {
  Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, title);
}

// Integer division drops a partial record at the file's end, so it can't be picked by number.
std::uint32_t WholeRecords(ProgramState& s) {
  return static_cast<std::uint32_t>(s.core.studentFile.LengthInBytes() / StudentRecord::kLength);
}

}  // namespace

bool RevealsSupportTools(int shift) { return (shift & (ui::kShiftMask | ui::kAltMask)) != 0; }

// Copies matching records in file order; the loop condition leaves out a partial tail. Names are
// compared by character code, so "Zimmer" passes but a name starting with a small z doesn't. A
// blank or NUL grade is dropped even if the user typed a space among the grades. With keep "78",
// records coded 7 or 8 stay.
std::string KeptGrades(std::string_view studentFile, const std::string& keep) {
  std::string kept;
  for (std::size_t at = 0; at + StudentRecord::kLength <= studentFile.size(); at += StudentRecord::kLength) {
    const StudentRecord r(studentFile.substr(at, StudentRecord::kLength));
    const char grade = r.GradeCode();
    if (r.Name() < "z" && grade != ' ' && grade != '\0' && keep.find(grade) != std::string::npos) kept += r.Bytes();
  }
  return kept + EndMarkerRecord().Bytes();
}

// The upper bound is the file's record count, not StudentCount: with 480 students in 500 records,
// 490 is accepted, and BlindDelete has its own branch for it.
std::optional<std::uint32_t> BlindDeleteRecord(const std::string& answer, std::uint32_t wholeRecords) {
  return WholeNumberAnswer(answer, 1, wholeRecords);
}

bool ClearDataLog(ProgramState& s) {
  if (Ask(s, "This log may be needed to diagnose errors in your data files. Are you sure you want to clear it at this time?",
          ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, "Please Note:") != ui::MsgResult::Yes) {
    return false;
  }
  try {
    // The new log opens with a stamped line about the clearing itself, so the gap in the history
    // stays explained.
    ZoneLine first = StampedZoneLine(s);
    first.Zone("Log Cleared by User");
    ReplaceLines(s.fs, kDataLogFile, {first.Text(), std::string(47, '=')});
  } catch (const FileError& e) {
    TellWriteFailed(s, e, "Please Note:");
    return false;
  }
  return true;
}

void DropUnwantedGrades(ProgramState& s) {
  const std::optional<std::string> keep = AskText(s, "Enter the grades you want to KEEP", "", s.core.kvt.GradeCodes);
  // An empty answer stops here like Cancel; carried on, it would match no grade and leave only the
  // end marker.
  if (!keep || keep->empty()) return;
  if (Ask(s, "Keep only these grades", ui::MsgButtons::OKCancel, ui::MsgIcon::None, *keep) != ui::MsgResult::OK) return;
  if (!MayChangeStudents(s, "Unwanted Grades")) return;
  CloseDataFiles(s);
  try {
    const std::string bytes = ReadAll(s.fs, kStudentFileName);
    const std::size_t records = bytes.size() / StudentRecord::kLength;
    std::string kept;
    {
      // The extra one keeps the maximum above zero for an empty file. The inner block closes the
      // wait window before the write starts.
      WaitWindow wait(s, "Searching for records with unwanted grades.", records + 1);
      kept = KeptGrades(bytes, *keep);
      wait.Progress(records + 1);
    }
    // The next opening takes it over; maindata.dat stays whole till then.
    ReplaceFile(s.fs, kRepairedFileName, kept);
  } catch (const FileError& e) {
    TellWriteFailed(s, e, "Unwanted Grades");
    // The files were closed before reading, so the way back into the running program must open
    // them again.
    OpenFiles(s);
    return;
  }
  EndProgram("unwanted grades dropped", 0);
}

void BlindDelete(ProgramState& s) {
  const std::optional<std::string> answer = AskText(s, "Enter record number:", "Blind Delete");
  const std::optional<std::uint32_t> n = BlindDeleteRecord(answer.value_or(""), WholeRecords(s));
  if (!n) return;
  StudentRecord deleted(s.core.studentFile.Read(*n));
  if (Ask(s, "Delete this student's record?" + std::string(14, ' '), ui::MsgButtons::YesNo, ui::MsgIcon::Question,
          CommaForm(deleted.Name())) != ui::MsgResult::Yes) {
    return;
  }
  if (!MayChangeStudents(s, "Blind Delete")) return;
  // Only the name changes; the other fields keep the deleted student's bytes.
  deleted.SetName(kEndMarkerName);
  try {
    // Among the end markers after the last student: the students behind it move up one.
    RecordImage image(s.core.studentFile);
    // Caps the count at the records really present, so the shift below stays inside the image.
    const std::uint32_t last = std::min(s.core.StudentCount, image.Count());
    if (*n <= last) {
      // Runs upward so that each record is read before it is overwritten. With last 5 and record 3
      // deleted, 4 goes to 3, 5 goes to 4, and the renamed record lands in 5.
      for (std::uint32_t k = *n; k < last; ++k) image.Write(k, image.Read(k + 1));
      image.Write(last, deleted.Bytes());
    } else {
      image.Write(*n, deleted.Bytes());
    }
    image.Commit(s.fs);
    ForgetShownStudent(s);
    // Lowered only after Commit has returned, so a failed write leaves the count matching the
    // file. A record behind the last student never counted, so it changes nothing here.
    if (*n <= last) s.core.StudentCount = last - 1;
  } catch (const FileError& e) {
    TellWriteFailed(s, e, "Blind Delete");
    return;
  }
  if (auto* utilities = ExistingWindow<frmUtilities>(s)) utilities->Unload();
  Tell(s, "Please Relaunch KVT");
  EndProgram("blind delete", 0);
}

}  // namespace kvt
