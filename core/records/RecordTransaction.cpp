#include "core/records/RecordTransaction.h"

#include <utility>

#include "core/records/StudentFile.h"
#include "state/ProgramState.h"

namespace kvt {

RecordTransaction::RecordTransaction(ProgramState& s, StudentOnFile student) : s_(s), owned_(std::move(student)) {}

void RecordTransaction::Commit(const std::optional<FileChange>& alongside) {
  if (alongside && !s_.core.RecordBufferReadOnly) {
    WriteRecordsTogether(s_, {{false, owned_.recordNo, owned_.record.Bytes()}}, alongside);
    if (s_.core.CurrentRecordNo == owned_.recordNo) s_.core.CurrentRecord = owned_.record;
  } else {
    WriteStudent(s_, owned_);
  }
}

}  // namespace kvt
