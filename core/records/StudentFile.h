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
// holds that record, it takes the new bytes too (the record screen keeps
// its own copy and reads it again by the file's stamps).
void WriteStudent(ProgramState& s, const StudentOnFile& student);

// The student the record buffer holds (the one a lookup of the original
// protocol just found, or the one a routine was lent), as a value. Not the
// record screen's: that is RecordScreenState::shown.
StudentOnFile ShownStudent(const ProgramState& s);

// The student a lookup of the old protocol leaves in the buffer for the
// screen to take; none: the buffer holds no one.
void ShowOnScreen(ProgramState& s, const std::optional<StudentOnFile>& student);

// The record buffer holds no student any more: the files under it were
// opened anew, swapped or re-sorted, so its record number names nothing.
// The record screen needs no call: it follows the file's stamps. Never a
// guard against a write: a pass writes the values it read.
void ForgetShownStudent(ProgramState& s);

// Reads record n of maindata.dat into CurrentRecord; CurrentRecordNo = n.
void ReadCurrentRecord(ProgramState& s, std::uint32_t n);
// Writes CurrentRecord back to record CurrentRecordNo; nothing when that is 0
// or the buffer is read-only.
void WriteCurrentRecord(ProgramState& s);

// The number the next extension record of extend.dat gets (may exceed the
// four digits a link holds; the caller refuses that).
std::uint32_t NextExtensionRecordNo(ProgramState& s);
// The same of an extend.dat opened apart from the program's.
std::uint32_t NextExtensionRecordNo(RecordFile& extendFile);

}  // namespace kvt
