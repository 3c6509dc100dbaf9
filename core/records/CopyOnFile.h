#pragma once
// A copy of a student kept beside maindata.dat (the record buffer, the
// record screen's own student) carries the file's two change stamps
// (RecordFile::Changes, Openings) from when it was read. Nobody has to tell
// a copy that the file moved under it: whoever reads the copy asks here.

#include <cstdint>

#include "data/StudentOnFile.h"

namespace kvt {

struct ProgramState;

// When the student file is open and its stamps moved since the copy's, the
// copy becomes the student as the file holds it now and takes the file's
// stamps; true then. The record at the copy's number when that still holds
// the student; else the student found again (FindStudentAgain: after a
// re-sort, a replaced file, a pass that moved records); else, when the file
// was only written in place (the copy's own record got a new ID), the record
// at its number; else record number 0, the copy's record kept for the
// messages that name it.
bool ReadCopyAgain(ProgramState& s, StudentOnFile& copy, std::uint64_t& changesAt, std::uint64_t& openingsAt);

}  // namespace kvt
