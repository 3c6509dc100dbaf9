/*
 * Holds the record screen's student with the student file's stamps at the time of reading, and
 * passes the student to and from the record buffer. Reads go through ScreenStudentNow, which
 * refreshes the held copy first.
 */
#include "recordscreen/student/ScreenStudent.h"

#include "core/records/CopyOnFile.h"
#include "core/records/StudentFile.h"
#include "state/ProgramState.h"

namespace kvt {

void TakeScreenStudent(ProgramState& s, const StudentOnFile& student) {
  // Student and stamps are stored together, since the stamps show later whether this copy is
  // stale.
  const RecordFile& file = s.core.studentFile;
  s.recordScreen.shown = {student, file.Changes(), file.Openings()};
}

StudentOnFile ScreenStudentNow(ProgramState& s) {
  ScreenStudent& shown = s.recordScreen.shown;
  // Last year's record is read-only and read from last year's files.
  if (!s.recordScreen.ArchiveView && ReadCopyAgain(s, shown.student, shown.changesAt, shown.openingsAt) &&
      shown.student.recordNo == 0) {
    // The stamps are cleared along with the student.
    shown = {};
  }
  return shown.student;
}

bool BufferScreenStudent(ProgramState& s) {
  const StudentOnFile student = ScreenStudentNow(s);
  if (student.recordNo == 0) return false;
  FillRecordBuffer(s, student);
  return true;
}

void TakeBufferOnScreen(ProgramState& s) { TakeScreenStudent(s, ShownStudent(s)); }

void ScreenShowsNoOne(ProgramState& s) { s.recordScreen.shown = {}; }

}  // namespace kvt
