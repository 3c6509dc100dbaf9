#pragma once
// A pass over other students (a report, a list) borrows the record buffer;
// the student on the screen is given back whole when the pass ends.

#include <cstdint>

#include "data/StudentRecord.h"
#include "state/ProgramState.h"

namespace kvt {

// Keeps the record buffer as it was for the length of a pass over other
// students.
class KeptRecordBuffer {
 public:
  explicit KeptRecordBuffer(ProgramState& s)
      : s_(s), record_(s.core.CurrentRecord), number_(s.core.CurrentRecordNo) {}
  ~KeptRecordBuffer() {
    s_.core.CurrentRecord = record_;
    s_.core.CurrentRecordNo = number_;
  }
  KeptRecordBuffer(const KeptRecordBuffer&) = delete;
  KeptRecordBuffer& operator=(const KeptRecordBuffer&) = delete;

 private:
  ProgramState& s_;
  StudentRecord record_;
  std::uint32_t number_;
};

}  // namespace kvt
