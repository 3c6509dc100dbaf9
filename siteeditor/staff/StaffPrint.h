#pragma once
// The printed list of staff codes: a heading with their number, then the
// codes in up to five columns from the top line down.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;
class Printer;

void PrintStaffCodes(ProgramState& s, Printer& p, const std::vector<std::string>& codes);

}  // namespace kvt
