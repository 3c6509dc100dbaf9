#pragma once
// Writing the record buffer back only when the file holds other bytes:
// recomputing a standing usually changes nothing, and a read costs less
// than a write. The file ends up holding the buffer either way.

namespace kvt {

struct ProgramState;

// As WriteCurrentRecord (nothing when CurrentRecordNo is 0).
void WriteCurrentRecordWhenChanged(ProgramState& s);

}  // namespace kvt
