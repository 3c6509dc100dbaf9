#pragma once
// The attendance file temp1.tmp: one line a line of list.dat without its
// staff code, the stage letter as its digit, the "$" of a confirmation at
// the end, sorted so the lists come grouped by consequence, then grade,
// then record. The automatic reports read it too.

#include <cstddef>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr const char* kAttendanceFile = "temp1.tmp";

// One queue line as the attendance file holds it.
std::string AttendanceLine(const std::string& queueLine);
// BuildAttendanceFile: temp1.tmp from list.dat, sorted, in one crash-safe
// write.
void BuildAttendanceFile(ProgramState& s);

// The record a line names: the four characters before a final "$", else
// the last four, less 1000; 0 when they are not a number.
long AttendanceRecordOf(const std::string& line);
// The ConsequenceTable row of a line's first character: "1".."7" rows 1
// to 7, "A".."I" rows 8 to 16, anything else row 1.
std::size_t AttendanceRowOf(char consequence);

}  // namespace kvt
