#pragma once
// A walk of the history meeting an entry older than the student's
// DataSince moves DataSince back to it, as the record screen and the
// export of all entries both do.

namespace kvt {

struct ProgramState;
class HistoryEntry;
class StudentRecord;

// The student in CurrentRecord: DataSince moved back to e's day and the
// record written, when e holds a day before it; true when it moved.
bool MoveDataSinceBack(ProgramState& s, const HistoryEntry& e);
// The same on the given record, which is changed and not written: true
// when it moved, and its owner writes it.
bool MoveDataSinceBack(StudentRecord& record, const HistoryEntry& e);

}  // namespace kvt
