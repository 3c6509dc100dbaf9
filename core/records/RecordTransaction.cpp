#include "core/records/RecordTransaction.h"

#include <stdexcept>
#include <utility>

#include "core/records/StudentFile.h"
#include "state/ProgramState.h"

namespace kvt {

RecordTransaction::RecordTransaction(ProgramState& s, StudentOnFile student) : s_(s), owned_(std::move(student)) {
  // Refused before any work: an extension record written for a student
  // that names no record would be linked by nobody.
  if (owned_.recordNo == 0) {
    throw std::logic_error("a record transaction was given a student without a record number: " +
                           owned_.record.NameTrimmed());
  }
}

void RecordTransaction::Commit(const std::optional<FileChange>& alongside) {
  if (alongside && !s_.core.RecordBufferReadOnly) {
    WriteRecordsTogether(s_, {{false, owned_.recordNo, owned_.record.Bytes()}}, alongside);
    BufferTakesWritten(s_, owned_);
  } else {
    WriteStudent(s_, owned_);
  }
}

}  // namespace kvt
