#pragma once
// One student's change done on a record the transaction owns and written
// once: the helpers that extend the history write the extension records at
// once, but the student record reaches the file only at Commit, holding the
// entry and the link to the carried entries together. A change that fails
// before leaves the record on file as it was.

#include <cstdint>
#include <optional>

#include "core/records/RecordsTogether.h"
#include "data/StudentOnFile.h"

namespace kvt {

struct ProgramState;

class RecordTransaction {
 public:
  // Owns the student: the changes are made on Record(), and nothing of it
  // reaches the file before Commit. The record buffer is not touched. A
  // student without a record number is refused here (std::logic_error).
  RecordTransaction(ProgramState& s, StudentOnFile student);
  RecordTransaction(const RecordTransaction&) = delete;
  RecordTransaction& operator=(const RecordTransaction&) = delete;

  StudentRecord& Record() { return owned_.record; }
  const StudentOnFile& Student() const { return owned_; }
  std::uint32_t RecordNo() const { return owned_.recordNo; }

  // Writes the record to its number, with the file alongside in the same
  // crash-safe step when there is one; FileError when a write fails. When
  // the record buffer holds that record, it takes the new bytes.
  void Commit(const std::optional<FileChange>& alongside = std::nullopt);

 private:
  ProgramState& s_;
  StudentOnFile owned_;
};

}  // namespace kvt
