#pragma once
// PrintSlips: the day's slips of list.dat on the printer, four to a page,
// grouped by staff code as site.dat line 2 asks.

namespace kvt {

struct ProgramState;

inline constexpr const char* kNoSlipsText = "No students owe detentions.  There are no slips to print";
inline constexpr const char* kStudyPromptError = "Error in SITE.DAT, check study prompt";

// The standing line reads as points while PointsStanding is on. False when
// the printer failed: the confirmations of the documents it did not take
// stay waiting.
bool PrintSlips(ProgramState& s);

}  // namespace kvt
