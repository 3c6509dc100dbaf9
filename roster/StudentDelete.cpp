#include "roster/StudentDelete.h"

#include "core/calendar/DayCode.h"
#include "core/records/ExceptionLine.h"
#include "core/records/LostRecords.h"
#include "core/records/RecordsTogether.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentFileOrder.h"
#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "core/settings/StationRole.h"
#include "data/StudentRecord.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

bool MayDeleteStudents(const ProgramState& s) {
  return KnowsEveryStudent(s) || SendsStudentChanges(s.core.sharing);
}

CodeAnswer AskDeleteCode(ProgramState& s, const std::string& studentName) {
  int& failures = s.roster.DeleteCodeFailures;
  if (failures >= kDeleteCodeTries) return CodeAnswer::TriesUsedUp;
  const std::string wanted = s.core.site.VerificationCode;
  if (wanted.empty()) return CodeAnswer::NoCode;
  const std::optional<std::string> answer =
      AskMasked(s, "Please enter the verification code to delete the record of " + studentName + ".",
                "Delete student record");
  if (!answer) return CodeAnswer::Cancelled;
  if (*answer == wanted) return CodeAnswer::Right;
  ++failures;
  WriteMasterLogDated(s, "A wrong verification code was given to delete the record of " + studentName + ".");
  return failures < kDeleteCodeTries ? CodeAnswer::Wrong : CodeAnswer::TriesUsedUp;
}

void DeleteStudentRecord(ProgramState& s, std::uint32_t recordNo, const StudentRecord& student) {
  CoreState& c = s.core;
  std::vector<std::string> exceptions;
  if (s.fs.FileExists(kExceptionsFile)) exceptions = ReadLines(s.fs, kExceptionsFile);
  if (c.dj.empty()) TODAY(s);
  exceptions.push_back(ExceptionLineText(c.dj, student.StudentID(), student.Name()));
  std::string bytes;
  for (const std::string& line : exceptions) bytes += line + "\r\n";
  StudentRecord deleted = student;
  deleted.SetName(kEndMarkerName);
  WriteRecordsTogether(s, {{false, recordNo, deleted.Bytes()}}, FileChange{kExceptionsFile, bytes});
  // The request names the student as the Publisher has it.
  c.CurrentRecord = student;
  c.CurrentRecordNo = recordNo;
  std::string id = RTrim(student.StudentID());
  RunStep(s, s.ports.sharing.postBioChange, std::string("X"), id);
  c.CurrentRecord = deleted;
  RunStep(s, s.ports.recordScreen.closeRecordScreen);
  CheckOrder(s);
  // Re-sorted: the screen's record number may name another student.
  ForgetShownStudent(s);
  // The pass put every deleted record of 1..j last: this one, a twin it
  // deleted itself, one left by a cut run. A close of the record screen
  // may have counted already, so j is found, not lowered by one.
  std::uint32_t& j = c.StudentCount;
  while (j > 0 && StudentRecord(c.studentFile.Read(j)).IsEndMarker()) --j;
  c.LastSearchedName.clear();
}

}  // namespace kvt
