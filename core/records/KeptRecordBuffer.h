#pragma once
// A pass over other students (a report, a list) borrows the record buffer
// for the original routines that work on it; the buffer's own student is
// given back when the pass ends. The file's stamps cannot do this: the
// pass put other students into the buffer itself.

#include <cstdint>

#include "data/StudentRecord.h"
#include "state/ProgramState.h"

namespace kvt {

// Keeps the record buffer as it was for the length of a pass over other
// students.
class KeptRecordBuffer {
 public:
  explicit KeptRecordBuffer(ProgramState& s)
      : s_(s), record_(s.core.CurrentRecord), number_(s.core.CurrentRecordNo), stamps_(s.core.CurrentStamps) {}
  // With its stamps from before: what the pass moved is looked at when the
  // buffer is next read.
  ~KeptRecordBuffer() {
    s_.core.CurrentRecord = record_;
    s_.core.CurrentRecordNo = number_;
    s_.core.CurrentStamps = stamps_;
  }
  KeptRecordBuffer(const KeptRecordBuffer&) = delete;
  KeptRecordBuffer& operator=(const KeptRecordBuffer&) = delete;

 private:
  ProgramState& s_;
  StudentRecord record_;
  std::uint32_t number_;
  CoreState::BufferStamps stamps_;
};

}  // namespace kvt
