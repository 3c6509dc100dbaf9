/*
 * Runs one callback over records 1 to StudentCount through an image of the student file, writes
 * back the records it reports changed, and commits that image once at the end.
 */
#include "groups/EveryStudent.h"

#include "core/records/StudentFile.h"
#include "core/records/StudentPass.h"
#include "platform/fs/RecordImage.h"
#include "state/ProgramState.h"

namespace kvt {

std::size_t ChangeEveryStudent(ProgramState& s, const std::function<bool(StudentRecord&)>& change) {
  CoreState& c = s.core;
  std::size_t changed = 0;
  const StudentPass pass(s);
  RecordImage students(c.studentFile);
  for (std::uint32_t n = 1; n <= c.StudentCount; ++n) {
    StudentRecord r{std::string(students.View(n))};
    // r is a copy of the record, so whatever the callback did to it is dropped when it returns
    // false.
    if (!change(r)) continue;
    students.Write(n, r.Bytes());
    ++changed;
  }
  CommitEveryStudent(s, students);
  return changed;
}

void CommitEveryStudent(ProgramState& s, RecordImage& students) {
  if (s.core.RecordBufferReadOnly || !students.Changed()) return;
  students.Commit(s.fs);
}

}  // namespace kvt
