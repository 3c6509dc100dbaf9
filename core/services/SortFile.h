#pragma once
// The sort every queue and list file goes through, and the file of names
// behind the confirmation-slip queue.

#include <optional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

// Ascending text order without regard to case; equal lines all kept, in
// the order they came.
std::vector<std::string> SortedLines(std::vector<std::string> lines);
// Rewrites the file (relative to the data folder or full) with its lines
// sorted, crash-safe.
void SortFile(ProgramState& s, const std::string& path);

// The name WhoIsWho.txt gives for an ID (trailing blanks aside).
std::optional<std::string> WhoIsWhoEntry(const std::vector<std::string>& lines, const std::string& id);

// WhoIsWho: adds the current student to WhoIsWho.txt (ID as stored, a
// comma, the name first-name-first without its first comma) unless the ID
// is listed already. Nothing while no record is current.
void WhoIsWho(ProgramState& s);

}  // namespace kvt
