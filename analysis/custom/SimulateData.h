#pragma once
// "n/a" time-and-location lines for every student's entries of one kind,
// appended to the student files of a folder: for pull mode's own folder,
// and for the school's folder when the site editor switches times and
// locations on. Another station may be writing the same files: only whole
// lines are appended, nothing is rewritten.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/custom/CustomRows.h"

namespace kvt {

struct ProgramState;

struct SimulateResult {
  bool complete = true;
  std::string stoppedAt;             // the student the run stopped at
  std::vector<std::string> refused;  // IDs that cannot name a file
  std::size_t files = 0;             // student files appended to
};

// A full history is extended first (one record write, as a posting makes
// it). A refused ID is passed over; a failed write stops the run. Both are
// told to the user.
SimulateResult SimulateData(ProgramState& s, const std::string& folder, CustomKind kind);

}  // namespace kvt
