#pragma once
// PrintSlips: the day's slips of list.dat on the printer, four to a page,
// grouped by staff code as site.dat line 2 asks.

namespace kvt {

struct ProgramState;

struct SlipOptions {
  // The standing shown as points (20 less the demerits).
  bool pointsStanding = false;
};

inline constexpr const char* kNoSlipsText = "No students owe detentions.  There are no slips to print";
inline constexpr const char* kStudyPromptError = "Error in SITE.DAT, check study prompt";

void PrintSlips(ProgramState& s, const SlipOptions& options = {});

}  // namespace kvt
