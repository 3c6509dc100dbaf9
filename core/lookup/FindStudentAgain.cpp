/*
 * Matches a student by trimmed ID, or by exact stored name when the ID is blank, and turns that
 * match into a record number.
 */
#include "core/lookup/FindStudentAgain.h"

#include "core/lookup/StudentLookup.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

bool HoldsSameStudent(const StudentRecord& record, const StudentRecord& student) {
  const std::string id = Trim(student.StudentID());
  if (!id.empty()) return Trim(record.StudentID()) == id;
  return record.Name() == student.Name();
}

std::uint32_t FindStudentAgain(ProgramState& s, const StudentRecord& student) {
  const std::string id = Trim(student.StudentID());
  // With an ID present its result is final; the name is not tried when the ID finds nobody.
  if (!id.empty()) return FindStudentId(s, id);
  const std::string name = student.Name();
  const std::uint32_t j = s.core.StudentCount;
  // The file is in name order after Close; a scan covers one that is not.
  const std::uint32_t at = NamePosition(s, name);
  // The position is only a candidate: it must lie in 1 to j before the read, and the record there
  // must hold exactly this name.
  if (at >= 1 && at <= j && StudentRecord(s.core.studentFile.Read(at)).Name() == name) return at;
  for (std::uint32_t k = 1; k <= j; ++k) {
    if (StudentRecord(s.core.studentFile.Read(k)).Name() == name) return k;
  }
  return 0;
}

}  // namespace kvt
