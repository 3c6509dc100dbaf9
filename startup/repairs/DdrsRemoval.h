#pragma once
// WeGotDDRS: the students the distributed recovery put back (last year's
// students sent again by a station that still held them) leave the
// student file. The ddrs.dat marker starts it; the compacted file is
// written as fixdata.dat for the next start, maindata.dat itself is not
// touched, so a cut anywhere leaves the file as it was and the marker to
// try again.

#include <optional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

// The 28-character name just before "recovered" in a line of Log.dat;
// nothing for a line without that word or too short to hold a name.
std::optional<std::string> RecoveredStudentName(const std::string& logLine);

// The compacted student file: every live record in order (deleted, blank
// and never-written records left out), then the last record read as the
// end marker. Names are never judged by their first byte beyond "is it a
// character": a name starting with an accented letter stays.
std::string CompactedStudentRecords(const std::vector<std::string>& records);

// Ends the program.
[[noreturn]] void WeGotDDRS(ProgramState& s);

}  // namespace kvt
