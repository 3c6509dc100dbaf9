#pragma once
// Reading and writing students through the one record buffer, and the
// extension records of extend.dat.

#include <cstdint>
#include <optional>

#include "data/StudentOnFile.h"

namespace kvt {

struct ProgramState;
class RecordFile;

// Record n of maindata.dat as a value; the record buffer is not touched.
StudentOnFile ReadStudent(ProgramState& s, std::uint32_t n);
// Writes the student to the record it was read from. Nothing while the
// open data are another year's (read-only); a student without a record
// number is a caller's mistake (std::logic_error). When the record buffer
// holds that student, it takes the new bytes too (BufferTakesWritten).
void WriteStudent(ProgramState& s, const StudentOnFile& student);

// The student the record buffer holds (the one a lookup of the original
// protocol just found, or the one a routine was lent), as the file holds it
// now: when the file's stamps moved since the buffer was read (a write, a
// re-sort, a file replaced or opened anew) it is read again
// (ReadCopyAgain), record number 0 when the student is gone. Not the record
// screen's: that is RecordScreenState::shown.
StudentOnFile ShownStudent(ProgramState& s);

// The buffer holds this student, read from the file now: the file's stamps
// are taken with it.
void FillRecordBuffer(ProgramState& s, const StudentOnFile& student);

// After student was written: the buffer, when it holds that student, holds
// the new bytes (for the routines that read CurrentRecord itself).
void BufferTakesWritten(ProgramState& s, const StudentOnFile& student);

// The student a lookup of the old protocol leaves in the buffer for the
// screen to take; none: the buffer holds no one.
void ShowOnScreen(ProgramState& s, const std::optional<StudentOnFile>& student);

// The record buffer holds no student: a lookup found none, the student it
// held was deleted (a deleted record keeps its ID, so the stamps would
// find it again), the screen it was lent to closed, or the data set is
// about to be replaced or left for another year (the opening would look
// for the student there and warn of a conflict). A file re-sorted,
// replaced or written needs no call: the buffer's readers follow the
// file's stamps.
void ForgetShownStudent(ProgramState& s);

// Reads record n of maindata.dat into CurrentRecord; CurrentRecordNo = n.
void ReadCurrentRecord(ProgramState& s, std::uint32_t n);
// Writes CurrentRecord back to record CurrentRecordNo (the buffer takes
// the file's stamps); nothing when that is 0 or the buffer is read-only.
void WriteCurrentRecord(ProgramState& s);

// The number the next extension record of extend.dat gets (may exceed the
// four digits a link holds; the caller refuses that).
std::uint32_t NextExtensionRecordNo(ProgramState& s);
// The same of an extend.dat opened apart from the program's.
std::uint32_t NextExtensionRecordNo(RecordFile& extendFile);

}  // namespace kvt
