#include "printing/standing/StandingOfRecord.h"

#include "core/records/KeptRecordBuffer.h"
#include "core/records/StudentFile.h"
#include "core/standing/LevelProjection.h"
#include "core/standing/Standing.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Only readers run on the lent buffer: nothing is written through it.
template <class F>
auto OnLentBuffer(ProgramState& s, const StudentRecord& record, F&& read) {
  const KeptRecordBuffer kept(s);
  s.core.CurrentRecord = record;
  return read();
}

}  // namespace

std::string BackOnLevelOneDateOf(ProgramState& s, const StudentRecord& record) {
  return OnLentBuffer(s, record, [&] { return BackOnLevelOneDate(s); });
}

std::int16_t TotalDemeritsOf(ProgramState& s, const StudentRecord& record) {
  return OnLentBuffer(s, record, [&] { return CountDemerits(s); });
}

void WriteWhenChanged(ProgramState& s, const StudentOnFile& student, const std::string& asRead) {
  if (student.recordNo != 0 && student.record.Bytes() != asRead) WriteStudent(s, student);
}

}  // namespace kvt
