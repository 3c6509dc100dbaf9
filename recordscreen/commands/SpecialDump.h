#pragma once
// 8byteSpecial.txt: the shown record's internal codes for the support
// desk, written into the data folder and put on the clipboard.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr const char* kSpecialDumpFile = "8byteSpecial.txt";

// The file's lines for CurrentRecord (number CurrentRecordNo).
std::vector<std::string> SpecialDumpLines(const ProgramState& s);

// Rewrites the file whole and gives its text as read back.
std::string WriteSpecialDump(ProgramState& s);

}  // namespace kvt
