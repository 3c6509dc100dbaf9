#pragma once
// The words a grade code stands for on screen and on paper: the grade
// ("1st" ... "14th", "Kindergarten"), or the site's pod name while its own
// word set is in force.

#include <string>

namespace kvt {

struct ProgramState;

// Grade codes in order; "#" is the unknown grade.
inline constexpr const char* kGradeTextCodes = "K123456789ABCDE#";

std::string GradeTextOf(const ProgramState& s, const std::string& code);
// GradeText: q = grade code in, its text out.
void GradeText(ProgramState& s);

}  // namespace kvt
