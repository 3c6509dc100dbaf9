#pragma once
// The contact-home check after each posted entry: callhome.dat gets the
// staff member's line when that member has reported the student often
// enough in a short time, or at once for a code that always asks for it.

#include <string>

namespace kvt {

struct ProgramState;

inline constexpr const char* kCallHomeFile = "callhome.dat";

// Reads the history of CurrentRecord, whose newest entry is the one just
// posted, and may append to callhome.dat: StaffKey + Name asks that staff
// member to contact the home, ".." + Name is a counselor alert. Leaves the
// newest entry's staff key in StaffWork.
void CheckCallHome(ProgramState& s);

// Whether the staff member of key carries "*" in teacher.dat (never asked).
bool StaffSkipsCallHome(ProgramState& s, const std::string& staffKey);

}  // namespace kvt
