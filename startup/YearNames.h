#pragma once
// The names that follow from the configured school year, and the forcing of
// a data-folder path onto this year's folder.

#include <string>

namespace kvt {

struct ProgramState;

// The request-file extensions (the year's names are built from the school
// year where they are used: core/calendar/SchoolYear.h).
void SetYearNames(ProgramState& s);

// The path with its last folder replaced by kvtDir when its last five
// characters differ (case-sensitive): "c:\kvt\kvt20" -> "c:\kvt\kvt21",
// "d:\data" -> "d:\kvt21". The same path when it already ends so.
std::string ForceYearFolder(const std::string& dataFolder, const std::string& kvtDir);

// The default data folder of this year: "c:\kvt\" + the year folder.
std::string DefaultDataFolder(const ProgramState& s);

}  // namespace kvt
