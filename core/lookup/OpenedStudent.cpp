#include "core/lookup/OpenedStudent.h"

#include "core/services/UserTalk.h"
#include "core/lookup/FindStudentAgain.h"
#include "state/ProgramState.h"

namespace kvt {

bool BufferHoldsStudent(const ProgramState& s, const StudentRecord& opened) {
  const CoreState& c = s.core;
  return c.CurrentRecordNo != 0 && HoldsSameStudent(c.CurrentRecord, opened);
}

bool ReadStudentAgain(ProgramState& s, const StudentRecord& opened) {
  CoreState& c = s.core;
  const std::uint32_t at = FindStudentAgain(s, opened);
  if (at == 0) return false;
  c.CurrentRecordNo = at;
  c.CurrentRecord = StudentRecord(c.studentFile.Read(at));
  return true;
}

bool RefusedOnLastYearsRecord(ProgramState& s, const char* title) {
  if (!s.recordScreen.ArchiveView && !s.core.RecordBufferReadOnly) return false;
  Tell(s, kLastYearsRecord, ui::MsgIcon::Exclamation, title);
  return true;
}

}  // namespace kvt
