#pragma once
// The data log Log.dat in the data folder: print-zone lines, only ever
// appended to. A block starts with a dated line; its continuation lines
// leave the first zone empty. No line throws (core/services/LogLine.h).

#include <string>

namespace kvt {

struct ProgramState;

inline constexpr const char* kDataLogFile = "Log.dat";

// Today's date, the time, then the text, each in its own zone.
void WriteDataLog(ProgramState& s, const std::string& text);
// The text in the second zone.
void WriteDataLogContinuation(ProgramState& s, const std::string& text);
// Any other line (rules of "=").
void AppendDataLogLine(ProgramState& s, const std::string& line);

}  // namespace kvt
