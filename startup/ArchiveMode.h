#pragma once
// Running on a past year's data: the label of an archive folder and the
// switch into it at start.

#include <optional>
#include <string>

namespace kvt {

struct ProgramState;

// The label for an archive folder whose name ends in yearDigits, for a
// program configured for schoolYear: "Archived Data 2019-2020" for "19"
// when that year is one of the fifteen before schoolYear; nothing
// otherwise (the bare label, after the version check).
std::optional<std::string> ArchiveYearLabel(const std::string& yearDigits, int schoolYear);

inline constexpr const char* kBareArchiveLabel = "Archived Data";

// SetArchiveText: enters the archive folder (a leading "$" dropped), sets
// DataFolder and Archive, and returns true. Ends the program when the
// folder cannot be entered (a missing one also drops this year's
// InArchive.txt) or when the user goes to update an older program.
bool SetArchiveText(ProgramState& s, const std::string& archiveFolder);

}  // namespace kvt
