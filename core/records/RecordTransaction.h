#pragma once
// One student's change done on the record buffer and written once: the
// helpers that extend the history write the extension records at once, but
// the student record reaches the file only at Commit, holding the entry and
// the link to the carried entries together. A change that fails before
// leaves the record on file as it was.

#include <cstdint>
#include <functional>
#include <optional>

#include "core/records/RecordsTogether.h"
#include "data/StudentOnFile.h"

namespace kvt {

struct ProgramState;

class RecordTransaction {
 public:
  // Owns the student: the changes are made on Record(), and nothing of it
  // reaches the file before Commit. The record buffer is not touched.
  RecordTransaction(ProgramState& s, StudentOnFile student);
  StudentRecord& Record() { return owned_.record; }
  const StudentOnFile& Student() const { return owned_; }

  // The old form, on the record buffer: it zeroes CurrentRecordNo meanwhile.
  explicit RecordTransaction(ProgramState& s);
  ~RecordTransaction();  // not committed: the buffer and its number are put back
  RecordTransaction(const RecordTransaction&) = delete;
  RecordTransaction& operator=(const RecordTransaction&) = delete;

  std::uint32_t RecordNo() const { return recordNo_; }
  // Writes the buffer to its record, with the file alongside in the same
  // crash-safe step when there is one; FileError when a write fails.
  void Commit(const std::optional<FileChange>& alongside = std::nullopt);
  // For a call that must see the record as current (the record screen).
  void WithRecordNo(const std::function<void()>& call);

 private:
  ProgramState& s_;
  std::uint32_t recordNo_;
  StudentRecord before_;
  bool committed_ = false;
  bool owns_ = false;
  StudentOnFile owned_;
};

}  // namespace kvt
