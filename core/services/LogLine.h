#pragma once
// The one way a log line is written: the master log, the start-up trace,
// the Publisher log, the data log and the traces beside them. A log is
// never a reason to stop a step or to call a save failed, so a line no log
// takes is counted in s.core.logFailures, the first of a run said on
// stderr (where support looks when a log stays empty), and never thrown.
// Nobody is asked: a box from a log would come inside the failure it
// records or stop the Publisher's unattended pass.

#include <functional>
#include <string>

namespace kvt {

struct ProgramState;

// Runs write, the append of one line to a log; whether the log took it.
bool WriteLogLine(ProgramState& s, const std::function<void()>& write);
// The line and CR LF at the end of the log at path, through WriteLogLine.
bool AppendLogLine(ProgramState& s, const std::string& path, const std::string& line);

}  // namespace kvt
