#include "printing/standing/StandingOfRecord.h"

#include "core/records/StudentFile.h"
#include "core/standing/LevelProjection.h"
#include "core/standing/Standing.h"
#include "state/ProgramState.h"

namespace kvt {

std::string BackOnLevelOneDateOf(ProgramState& s, const StudentRecord& record) {
  return KeptBackOnLevelOneDate(s, record);
}

std::int16_t TotalDemeritsOf(ProgramState& s, const StudentRecord& record) { return CountDemerits(s, record); }

void WriteWhenChanged(ProgramState& s, const StudentOnFile& student, const std::string& asRead) {
  if (student.recordNo != 0 && student.record.Bytes() != asRead) WriteStudent(s, student);
}

}  // namespace kvt
