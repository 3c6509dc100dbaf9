#pragma once
// A walk of the history meeting an entry older than the student's
// DataSince moves DataSince back to it, as the record screen and the
// export of all entries both do.

namespace kvt {

struct ProgramState;
class HistoryEntry;

// The student in CurrentRecord: DataSince moved back to e's day and the
// record written, when e holds a day before it; true when it moved.
bool MoveDataSinceBack(ProgramState& s, const HistoryEntry& e);

}  // namespace kvt
