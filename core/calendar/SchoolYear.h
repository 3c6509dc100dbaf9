#pragma once
// The names that follow from the configured school year: built here from
// the one typed value, never kept as text.

#include <string>

#include "data/DataYear.h"
#include "state/ProgramState.h"

namespace kvt {

// This year's folder, "kvt21"; last year's while its data set is copied.
inline std::string YearFolderName(const ProgramState& s) {
  return KvtDirName(s.install.schoolYear - (s.core.lastYearsNamesLent ? 1 : 0));
}

// Last year's folder beside it, "kvt20".
inline std::string LastYearFolderName(const ProgramState& s) { return KvtDirName(s.install.schoolYear - 1); }

// Next year's, "kvt22": shared files of that extension mean next year's
// data has been published.
inline std::string NextYearFolderName(const ProgramState& s) { return KvtDirName(s.install.schoolYear + 1); }

// The times-and-locations folder "TnLkvt21\".
inline std::string TnLFolderName(const ProgramState& s) { return "TnL" + YearFolderName(s) + "\\"; }

// "2021-2022" and last year's "2020-2021".
inline std::string ThisSchoolYearText(const ProgramState& s) { return SchoolYearText(s.install.schoolYear); }
inline std::string LastSchoolYearText(const ProgramState& s) { return SchoolYearText(s.install.schoolYear - 1); }

}  // namespace kvt
