#pragma once
// The questions of the end-of-term tools that change every student, each
// ending in its pass (SchoolPasses.h). Every write that fails is told to
// the user and leaves the student file as it was.

#include <string>

namespace kvt {

struct ProgramState;

// Asks twice and then the verification code; ends the program once every
// record is cleared. Returns where the user or the code stopped it.
void ZeroOutStudentRecords(ProgramState& s);

enum class StaffGroup { Advisor, RollRoom };
void SwapTwoGroups(ProgramState& s, StaffGroup group);
// True when the keys were flipped.
bool FlipRollAndAdvisor(ProgramState& s);
void ChangeDataSince(ProgramState& s);

}  // namespace kvt
