#include "core/records/StudentIds.h"

#include "data/StudentRecord.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

void KeepStudentIds(RecordFile& students) {
  students.KeepKeys(StudentField::StudentID.offset, StudentField::StudentID.width);
}

std::uint32_t StudentWithId(ProgramState& s, std::string_view id) {
  if (id.empty()) return 0;
  RecordFile& file = s.core.studentFile;
  KeepStudentIds(file);
  std::string scratch;
  for (int reading = 0; reading < 2; ++reading) {
    bool stale = false;
    for (const std::uint32_t k : file.RecordsKeyed(id)) {
      if (k > s.core.registers.j) break;
      const std::string_view record = file.View(k, scratch);
      if (Trim(FieldView(record, StudentField::StudentID)) != id) {
        stale = true;  // changed beneath the index: read it afresh
        break;
      }
      if (!StudentRecord(record).IsEndMarker()) return k;
    }
    if (!stale) return 0;
    file.ForgetKeys();
  }
  return 0;
}

}  // namespace kvt
