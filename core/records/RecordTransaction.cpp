#include "core/records/RecordTransaction.h"

#include <utility>

#include "core/records/StudentFile.h"
#include "state/ProgramState.h"

namespace kvt {

RecordTransaction::RecordTransaction(ProgramState& s, StudentOnFile student)
    : s_(s), recordNo_(student.recordNo), owns_(true), owned_(std::move(student)) {}

RecordTransaction::RecordTransaction(ProgramState& s)
    : s_(s), recordNo_(s.core.CurrentRecordNo), before_(s.core.CurrentRecord) {
  s_.core.CurrentRecordNo = 0;  // the helpers write no student record meanwhile
}

RecordTransaction::~RecordTransaction() {
  if (committed_ || owns_) return;
  s_.core.CurrentRecord = before_;
  s_.core.CurrentRecordNo = recordNo_;
}

void RecordTransaction::Commit(const std::optional<FileChange>& alongside) {
  if (owns_) {
    if (alongside && !s_.core.RecordBufferReadOnly) {
      WriteRecordsTogether(s_, {{false, recordNo_, owned_.record.Bytes()}}, alongside);
      if (s_.core.CurrentRecordNo == recordNo_) s_.core.CurrentRecord = owned_.record;
    } else {
      WriteStudent(s_, owned_);
    }
    committed_ = true;
    return;
  }
  s_.core.CurrentRecordNo = recordNo_;
  if (alongside && recordNo_ != 0 && !s_.core.RecordBufferReadOnly) {
    WriteRecordsTogether(s_, {{false, recordNo_, s_.core.CurrentRecord.Bytes()}}, alongside);
  } else {
    WriteCurrentRecord(s_);
  }
  committed_ = true;
}

void RecordTransaction::WithRecordNo(const std::function<void()>& call) {
  s_.core.CurrentRecordNo = recordNo_;
  call();
  s_.core.CurrentRecordNo = 0;
}

}  // namespace kvt
