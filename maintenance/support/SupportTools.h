#pragma once
// The help frame's support tools. Clear Log starts Log.dat anew in one
// whole-file write. Unwanted Grades and Blind Delete change students, so
// they run only where the student file is the whole truth (the Publisher
// or a station alone: KnowsEveryStudent) and only behind the verification
// code. Unwanted Grades leaves fixdata.dat for the next start and ends the
// program; Blind Delete rewrites maindata.dat in one RecordImage commit.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvt {

struct ProgramState;

// Shift or Alt held on the help picture's mouse-up shows the tools.
bool RevealsSupportTools(int shift);

// The student file holding only the students whose grade code is one of
// keep's characters (records past the end marker too, when named), then
// one end marker.
std::string KeptGrades(std::string_view studentFile, const std::string& keep);

// The record number typed for Blind Delete, when it is a whole number
// from 1 to the last whole record.
std::optional<std::uint32_t> BlindDeleteRecord(const std::string& answer, std::uint32_t wholeRecords);

// True when the log was cleared (its button then goes).
bool ClearDataLog(ProgramState& s);
// End the program when carried out.
void DropUnwantedGrades(ProgramState& s);
void BlindDelete(ProgramState& s);

}  // namespace kvt
