#pragma once
// While the marker file testBench lies in the data folder, procedures note
// their exit in Log.dat with the name in the record buffer.

#include <string>

namespace kvt {

struct ProgramState;

// "TestBench:Exit " + procedure + " - " + the 28-character name.
void LogTestBenchExit(ProgramState& s, const std::string& procedure);

}  // namespace kvt
