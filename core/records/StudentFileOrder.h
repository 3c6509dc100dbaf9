#pragma once
// Keeping maindata.dat in name order (NameSortKey) with its duplicates
// removed: one record into its place, or one pass over all students.

#include <cstdint>

namespace kvt {

struct ProgramState;

// TestAlpha: moves record recNo down, then up, until it is in order; recNo
// ends as its new number, and the buffer is that record (CurrentRecord
// and CurrentRecordNo both, so a later write-back lands on it). A name
// beginning with a control character is deleted; a name holding "///"
// ends the program; a record never written after it is a lost end marker
// and rebuilds the file (when the file's end was simply reached, the end
// marker is written back after it instead).
void TestAlpha(ProgramState& s, std::uint32_t& recNo);
// The same move for a caller that shows no student: the record's new
// number is returned and the buffer is left alone.
std::uint32_t MoveIntoNameOrder(ProgramState& s, std::uint32_t recNo);
// The same move beside the record screen: the number of the student it
// shows follows that student past the moved record (the record moved
// itself, when it is the one shown).
std::uint32_t MoveIntoNameOrderKeepingShown(ProgramState& s, std::uint32_t recNo);

// CheckOrder: one pass over records 1 to j: missing DataSince set to
// today, duplicates (same name and ID) deleted and logged, pending change
// marks settled to "W", every record moved into order. The student that
// was current stays current where it moved to (CurrentRecordNo 0 when it
// is no longer in the file).
void CheckOrder(ProgramState& s);

}  // namespace kvt
