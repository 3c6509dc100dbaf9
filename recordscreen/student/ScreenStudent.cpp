#include "recordscreen/student/ScreenStudent.h"

#include "core/lookup/FindStudentAgain.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

StudentRecord RecordAt(ProgramState& s, std::uint32_t n) {
  if (n == 0 || n > s.core.studentFile.RecordCount()) return StudentRecord();
  return StudentRecord(s.core.studentFile.Read(n));
}

// The record at the student's number, when it still holds the student;
// else the student found again (a re-sort, a replaced file, a pass that
// moved records). A student gone by ID and name keeps its number when the
// file was only written in place: the screen's own record got a new ID.
StudentOnFile AsOnFileNow(ProgramState& s, const ScreenStudent& shown) {
  const StudentOnFile& had = shown.student;
  StudentRecord now = RecordAt(s, had.recordNo);
  if (HoldsSameStudent(now, had.record)) return {had.recordNo, now};
  if (const std::uint32_t at = FindStudentAgain(s, had.record); at != 0) return {at, RecordAt(s, at)};
  if (shown.openingsAt == s.core.studentFile.Openings()) return {had.recordNo, now};
  return {};
}

}  // namespace

void TakeScreenStudent(ProgramState& s, const StudentOnFile& student) {
  const RecordFile& file = s.core.studentFile;
  s.recordScreen.shown = {student, file.Changes(), file.Openings()};
}

StudentOnFile ScreenStudentNow(ProgramState& s) {
  ScreenStudent& shown = s.recordScreen.shown;
  RecordFile& file = s.core.studentFile;
  // Last year's record is read-only and read from last year's files; a
  // file closed for a moment is looked at once it is open again.
  const bool unchanged = shown.changesAt == file.Changes() || s.recordScreen.ArchiveView || !file.IsOpen();
  if (shown.student.recordNo != 0 && !unchanged) TakeScreenStudent(s, AsOnFileNow(s, shown));
  return shown.student;
}

bool BufferScreenStudent(ProgramState& s) {
  const StudentOnFile student = ScreenStudentNow(s);
  if (student.recordNo == 0) return false;
  s.core.CurrentRecord = student.record;
  s.core.CurrentRecordNo = student.recordNo;
  return true;
}

void TakeBufferOnScreen(ProgramState& s) { TakeScreenStudent(s, {s.core.CurrentRecordNo, s.core.CurrentRecord}); }

void ScreenShowsNoOne(ProgramState& s) { s.recordScreen.shown = {}; }

}  // namespace kvt
