#pragma once
// LogSupportFiles: the end of a traced start-up appends what support reads
// (the new-year note, the printers, the settings files with site.dat's
// verification line as asterisks, the station and time-and-location
// lists, the system report, the data-folder listing and the log tails) and
// selects the printer named in KVTprinter.txt.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

// A network printer "\\server\p" is written "\*\server\p", so the trace
// holds no two backslashes in a row at that place.
std::string StarredNetworkName(const std::string& text);

// The system report without its list of installed updates: a line that
// begins "Hot" and the lines after it up to the next line whose first
// character is above a blank.
std::vector<std::string> WithoutUpdateList(const std::vector<std::string>& lines);

// Needs the trace open (tracing on).
void LogSupportFiles(ProgramState& s);

}  // namespace kvt
