/*
 * Lets a window that acts later make sure of its student before it writes, and refuses the write
 * on a read-only record.
 */
#include "core/lookup/OpenedStudent.h"

#include "core/services/UserTalk.h"
#include "core/lookup/FindStudentAgain.h"
#include "core/records/StudentFile.h"
#include "state/ProgramState.h"

namespace kvt {

bool BufferHoldsStudent(ProgramState& s, const StudentRecord& opened) {
  const StudentOnFile held = ShownStudent(s);
  // Without a record number the buffer belongs to no place in the file, so its content is not even
  // compared.
  return held.recordNo != 0 && HoldsSameStudent(held.record, opened);
}

bool ReadStudentAgain(ProgramState& s, const StudentRecord& opened) {
  const std::uint32_t at = FindStudentAgain(s, opened);
  if (at == 0) return false;
  ReadCurrentRecord(s, at);
  return true;
}

bool RefusedOnLastYearsRecord(ProgramState& s, const char* title) {
  if (!s.recordScreen.ArchiveView && !s.core.RecordBufferReadOnly) return false;
  Tell(s, kLastYearsRecord, ui::MsgIcon::Exclamation, title);
  return true;
}

}  // namespace kvt
