#pragma once
// A Bravo entry at the head of a student's history: "B" + staff key +
// ".." + points digit + day code, the record written once. The record
// screen's award re-reads the student afterwards; a pass over many
// students (the bonus award) does not.

#include <string>
#include <string_view>

#include "data/StudentOnFile.h"

namespace kvt {

struct ProgramState;

inline constexpr std::string_view kOfficeStaffKey = "o1";

std::string BravoEntryText(std::string_view staffKey, char points, std::string_view dayCode);

// The entry added (the history extended first when full) and the record
// written in one write; student takes what was written. False, nothing
// written, when the history cannot grow; FileError when the write fails
// (the record on file and student stay as they were).
bool WriteBravoEntry(ProgramState& s, StudentOnFile& student, std::string_view staffKey, char points,
                     std::string_view dayCode);
// The same on the student in the buffer, which takes the entry.
bool WriteBravoEntry(ProgramState& s, std::string_view staffKey, char points, std::string_view dayCode);

}  // namespace kvt
