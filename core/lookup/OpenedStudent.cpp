#include "core/lookup/OpenedStudent.h"

#include "core/services/UserTalk.h"
#include "platform/text/ByteText.h"
#include "core/lookup/FindStudentAgain.h"
#include "state/ProgramState.h"

namespace kvt {

bool BufferHoldsStudent(const ProgramState& s, const StudentRecord& opened) {
  const CoreState& c = s.core;
  if (c.CurrentRecordNo == 0) return false;
  const std::string id = Trim(opened.StudentID());
  if (!id.empty()) return Trim(c.CurrentRecord.StudentID()) == id;
  return c.CurrentRecord.Name() == opened.Name();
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
