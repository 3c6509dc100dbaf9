#pragma once
// The in/out registers of the original routines: a caller fills one, calls
// the routine, and reads the result back from the same or another. Only
// the routines of that protocol use them; new code passes arguments and
// returns results (StandingTally under UpdateStanding, SearchStudent under
// FindStudent).

#include <string>

namespace kvt {

struct Registers {
  std::string q;            // codes, texts and result words
  std::string DateWork;     // in/out register of DateCode
  std::string StaffWork;    // in/out register of staff keys
  std::string StudentName;  // name or ID in, the student found out
  std::string AskAnswer;    // the ask box's answer; "xxx" = no student
  std::string EntryWork;    // an entry
  std::string WorkValue;    // "dataCheck" while a silent check runs
};

}  // namespace kvt
