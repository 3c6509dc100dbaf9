#pragma once
// Fresh starts and a forced level One for whole grades on one day.

#include <cstdint>
#include <functional>
#include <string>

namespace kvt {

struct ProgramState;
class StudentRecord;

// Withdrawn ("W") and off-track ("O") students and those with no entries
// are passed over, as are the grades not chosen.
bool TakesFreshStart(const StudentRecord& r, const std::string& grades);

// entry is "FRESH-" or "FORCE1" + day code, put as the direct-assignment
// window puts it. The number of students given it; FileError on a failed
// write.
std::uint32_t GiveGradesEntry(ProgramState& s, const std::string& entry, const std::string& grades,
                              const std::function<void(std::uint32_t)>& progress = {});

}  // namespace kvt
