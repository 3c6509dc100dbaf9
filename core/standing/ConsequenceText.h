#pragma once
// The texts of consequence codes, from the site's ConsequenceTable.

#include <string>

namespace kvt {

struct ProgramState;

// The title of the ConsequenceTable row whose number is the value of q;
// "" for a number outside the table.
std::string ConsequenceName(const ProgramState& s, const std::string& q);

// The consequence held in ConsequenceByte of CurrentRecord: "prntslp" asks
// for the slip text, any other word for the title.
std::string ConsequenceOwedText(const ProgramState& s, const std::string& word);

}  // namespace kvt
