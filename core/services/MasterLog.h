#pragma once
// The master log Master.<KVTDIR>.log in the program folder: the year's
// record of events that matter later. Each writer appends a line and
// closes the file at once, and none throws: a line the log does not take
// is kept as LogLine.h says, and the work goes on.

#include <string>

#include "platform/fs/PrintZones.h"

namespace kvt {

struct ProgramState;

std::string MasterLogPath(const ProgramState& s);

// Print-zone form: today's date, the time, the text, each in its own zone.
void WriteMasterLog(ProgramState& s, const std::string& text);
// Print-zone form without the time: today's date, then the text.
void WriteMasterLogDated(ProgramState& s, const std::string& text);
// Any other line of the log.
void AppendMasterLogLine(ProgramState& s, const std::string& line);

}  // namespace kvt
