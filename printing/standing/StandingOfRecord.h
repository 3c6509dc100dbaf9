#pragma once
// What a printout takes of a student given as a value: the way back to
// level One, the demerits of the whole history, and the write of a record
// whose marks the printed level changed. The record buffer is not touched.

#include <cstdint>
#include <string>

namespace kvt {

struct ProgramState;
class StudentRecord;
struct StudentOnFile;

// The record's date back on level One, kept in BackOnLevelDate1 to 3 as
// the screen's projection keeps it: a history that begins with a restart or
// a free slot gives BackOnLevelDate1 as it stood.
std::string BackOnLevelOneDateOf(ProgramState& s, const StudentRecord& record);
// CountDemerits of the record.
std::int16_t TotalDemeritsOf(ProgramState& s, const StudentRecord& record);

// The student written when its bytes are no longer asRead (the level a
// printout showed changed its marks), as the screen's student would be; a
// student without a record number is on no record and is not written.
void WriteWhenChanged(ProgramState& s, const StudentOnFile& student, const std::string& asRead);

}  // namespace kvt
