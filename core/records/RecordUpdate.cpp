/*
 * Writes the current record back unless none is current, the buffer is read-only or the file
 * already matches.
 */
#include "core/records/RecordUpdate.h"

#include "core/records/StudentFile.h"
#include "state/ProgramState.h"

namespace kvt {

void WriteCurrentRecordWhenChanged(ProgramState& s) {
  CoreState& c = s.core;
  if (c.CurrentRecordNo == 0 || c.RecordBufferReadOnly) return;
  if (c.studentFile.Holds(c.CurrentRecordNo, c.CurrentRecord.Bytes())) return;
  WriteCurrentRecord(s);
}

}  // namespace kvt
