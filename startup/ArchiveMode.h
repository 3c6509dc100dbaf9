#pragma once
// Running on a past year's data: the label of an archive folder and the
// switch into it at start.

#include <optional>
#include <string>

#include "data/DataYear.h"

namespace kvt {

struct ProgramState;

// The school year an archive folder whose name ends in yearDigits holds,
// for a program configured for schoolYear: 2019 for "19" when that year is
// one of the fifteen before schoolYear; nothing otherwise (the bare label,
// after the version check).
std::optional<int> ArchiveFirstYear(const std::string& yearDigits, int schoolYear);

// The folder and the data year an InArchive.txt line names: a leading "$"
// is dropped, the year comes from the folder's last two characters.
struct ArchiveChoice {
  std::string folder;
  DataYear year;
};
ArchiveChoice ReadArchiveChoice(const std::string& archiveFolder, int schoolYear);

// SetArchiveText: enters the archive folder (a leading "$" dropped), sets
// DataFolder and the data year, and returns true. Ends the program when the
// folder cannot be entered (a missing one also drops this year's
// InArchive.txt) or when the user goes to update an older program.
bool SetArchiveText(ProgramState& s, const std::string& archiveFolder);

}  // namespace kvt
