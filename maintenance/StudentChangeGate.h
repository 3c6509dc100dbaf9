#pragma once
// Tools that change students here directly run only where this station's
// student file is the whole truth: the Publisher, or a computer that does
// not share its data. Elsewhere the next download would take the change
// back, or another station's would be lost.

#include <string>

namespace kvt {

struct ProgramState;

// True where the tool may go on; else the user is told, under title.
bool MayChangeEveryStudent(ProgramState& s, const std::string& title);

}  // namespace kvt
