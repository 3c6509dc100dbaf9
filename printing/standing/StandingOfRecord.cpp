/*
 * Writes a numbered student back only when the record's bytes differ from those read before.
 */
#include "printing/standing/StandingOfRecord.h"

#include "core/records/StudentFile.h"
#include "state/ProgramState.h"

namespace kvt {

void WriteWhenChanged(ProgramState& s, const StudentOnFile& student, const std::string& asRead) {
  if (student.recordNo != 0 && student.record.Bytes() != asRead) WriteStudent(s, student);
}

}  // namespace kvt
