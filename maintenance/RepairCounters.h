#pragma once
// The counters of the repair panel ("Dr. KVT"), and the flag file's count
// put right when it opens.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

struct RepairCounts {
  std::uint32_t j = 0;             // the records in use
  std::string possibleRecords;     // the file's bytes / 256, a fraction when not whole
  std::uint32_t endMarkers = 0;    // records from j on whose name begins "zzz"
};

// Reads the open student file without touching the record buffer.
RepairCounts CountRepairs(ProgramState& s);

// flag.dat with line 1 the count of the lines after it, when it says
// another; nothing when it is right (or there is no line 1).
std::optional<std::vector<std::string>> RecountedFlagLines(const std::vector<std::string>& lines);

// The recount written whole; true when flag.dat was rewritten. A failed
// write is told and the file stays as it was.
bool RecountFlagFile(ProgramState& s);

}  // namespace kvt
