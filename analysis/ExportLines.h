#pragma once
// The one way the analysis exports write their file: whole (a work file,
// then a rename), then "Your data has been exported."; a failed write is
// told with the file and the cause.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

bool WriteExportLines(ProgramState& s, const std::string& path, const std::vector<std::string>& lines);

}  // namespace kvt
