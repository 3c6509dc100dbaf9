#pragma once
// An Editor station's entries wait in its shared batch file until the
// Publisher takes them; the students they touch (listed in MyWork.txt) keep
// the change mark "E" until then.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

// The student IDs of MyWork.txt: one a line, surrounding blanks removed,
// empty lines left out.
std::vector<std::string> MyWorkIds(const std::vector<std::string>& lines);

// The last step of the configuration load. File errors are passed over.
void MarkPendingRecords(ProgramState& s);

}  // namespace kvt
