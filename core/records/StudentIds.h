#pragma once
// Students of maindata.dat found by ID without a pass over the file: the
// open file keeps an index of its records by StudentID (RecordKeys), made
// in the opening's pass and kept true by every record the program writes
// through it. The file stays the truth: a record the index leads to is
// read and checked, and one that no longer holds the ID has the index read
// afresh from the file.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/StudentOnFile.h"

namespace kvt {

struct ProgramState;
class RecordFile;

// Has the open student file keep its index by ID (built at its next use;
// from the sweep's copy inside a sweep).
void KeepStudentIds(RecordFile& students);

// The first student (not an end marker) of records 1 to j whose StudentID
// without blanks at either end is id; 0 when none or id is empty.
std::uint32_t StudentWithId(ProgramState& s, std::string_view id);

// The same student with the record as the check read it, so a caller
// that wants the record reads it once.
std::optional<StudentOnFile> StudentRecordWithId(ProgramState& s, std::string_view id);

// Every record of 1 to j whose StudentID without blanks at either end is
// id, end markers too, lowest first; none when id is empty.
std::vector<std::uint32_t> RecordsWithId(ProgramState& s, std::string_view id);

}  // namespace kvt
