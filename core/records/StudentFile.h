#pragma once
// Reading and writing students through the one record buffer, and the
// extension records of extend.dat.

#include <cstdint>

namespace kvt {

struct ProgramState;

// Reads record n of maindata.dat into CurrentRecord; CurrentRecordNo = n.
void ReadCurrentRecord(ProgramState& s, std::uint32_t n);
// Writes CurrentRecord back to record CurrentRecordNo; nothing when that is 0
// or the buffer is read-only.
void WriteCurrentRecord(ProgramState& s);

// The number the next extension record of extend.dat gets (may exceed the
// four digits a link holds; the caller refuses that).
std::uint32_t NextExtensionRecordNo(ProgramState& s);

}  // namespace kvt
