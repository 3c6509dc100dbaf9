#pragma once
// What a printout takes of a student given as a value: the figures core
// still reads from the record buffer alone (the way back to level One, the
// demerits of the whole history), and the write of a record whose marks the
// printed level changed. The buffer lends itself for one call and holds the
// record screen's student again afterwards.

#include <cstdint>
#include <string>

namespace kvt {

struct ProgramState;
class StudentRecord;
struct StudentOnFile;

// BackOnLevelOneDate of the record. As there, a history that begins with a
// restart or a free slot gives BackOnLevelDate1 as it stood.
std::string BackOnLevelOneDateOf(ProgramState& s, const StudentRecord& record);
// CountDemerits of the record.
std::int16_t TotalDemeritsOf(ProgramState& s, const StudentRecord& record);

// The student written when its bytes are no longer asRead (the level a
// printout showed changed its marks), as the screen's student would be; a
// student without a record number is on no record and is not written.
void WriteWhenChanged(ProgramState& s, const StudentOnFile& student, const std::string& asRead);

}  // namespace kvt
