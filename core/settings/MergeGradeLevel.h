#pragma once
// MergeGrade.dat: students exported from another folder by the grade
// bump-up, appended to maindata.dat after its last student at the next
// opening.

#include <cstdint>

namespace kvt {

class RecordFile;
struct ProgramState;

inline constexpr const char* kMergeGradeFile = "MergeGrade.dat";

// The number of the last live student record of a student file, found in
// the file itself (0 when it holds none).
std::uint32_t LastStudentInFile(RecordFile& file);

// MergeGradeLevel: appends the students of MergeGrade.dat up to its end
// marker (records never written or without a name are passed over),
// closes them with two end markers, puts the file in order and deletes
// MergeGrade.dat. Leaves maindata.dat open as the student file.
void MergeGradeLevel(ProgramState& s);

}  // namespace kvt
