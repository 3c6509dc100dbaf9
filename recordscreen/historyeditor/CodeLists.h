#pragma once
// The items the code dialogs list: code letter, blank, demerit digit,
// blank, the code's description.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

// InfractionCodes from the second character (the first stands for
// absence) up to the first lower-case letter.
std::vector<std::string> InfractionCodeItems(ProgramState& s);
// Every character of MinorCodes.
std::vector<std::string> MinorCodeItems(ProgramState& s);

}  // namespace kvt
