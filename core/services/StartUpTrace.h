#pragma once
// The start-up trace StartUp.log in the program folder, kept at the end of
// the start-up as StartUpLog.<host>.txt.

#include <string>

namespace kvt {

struct ProgramState;

inline constexpr const char* kStartUpLog = "StartUp.log";

// The present moment as the trace prints it: short date, blank, long time.
std::string NowText(ProgramState& s);

// The trace goes through one open handle of the log (OpenLog), opened at
// its first line. No trace line throws (core/services/LogLine.h).

// Creates StartUp.log afresh and switches tracing on.
void CreateStartUpLog(ProgramState& s);
// One trace line while tracing is on.
void Trace(ProgramState& s, const std::string& line);
// A line written whatever StartUpLogOn says.
void TraceAlways(ProgramState& s, const std::string& line);
// The handle closed, before anything renames or removes the log.
void CloseStartUpLog(ProgramState& s);

// Whether trace lines are written now (StartUpLogOn).
bool TracingOn(const ProgramState& s);
// The handle closed and tracing switched off, after a window's traced load.
void EndTracing(ProgramState& s);
// A line of n equal signs.
std::string Rule(int n);

// The name the log is kept under on this station: "StartUpLog." + host +
// ".txt".
std::string KeptStartUpLogName(const ProgramState& s);

// Keeps the log under the host name, writes its closing line and switches
// tracing off. A log that cannot be renamed stays where it is.
void KeepStartUpLog(ProgramState& s);

}  // namespace kvt
