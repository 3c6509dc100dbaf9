#pragma once
// The write of a record whose marks the level a printout showed changed.

#include <string>

namespace kvt {

struct ProgramState;
struct StudentOnFile;

// The student written when its bytes are no longer asRead (the level a
// printout showed changed its marks), as the screen's student would be; a
// student without a record number is on no record and is not written.
void WriteWhenChanged(ProgramState& s, const StudentOnFile& student, const std::string& asRead);

}  // namespace kvt
