#pragma once
// Every history entry of the school in one comma-separated file, students
// in record order, each student's entries newest first, so the entries can
// be brought back with new day codes after the start date moves.

#include <cstdint>
#include <string>

namespace kvt {
struct ProgramState;
}  // namespace kvt

namespace kvt::maintenance {

// Each line begins with the seven student fields: ID, last name, first
// name, grade, roll and advisor codes, phone in quotes. Writes the whole
// file at path in one crash-safe rewrite: the old file
// stays whole until the new one is. The number of students written;
// FileError when the write fails.
std::uint32_t ExportAllEntries(ProgramState& s, const std::string& path);

// The same, a failure told to the user; false then.
bool ExportAllEntriesOrTell(ProgramState& s, const std::string& path);

}  // namespace kvt::maintenance
