#pragma once
// What the CSV dialog's Save makes of its boxes: the full name of a CSV
// file or of a web list, and the web list's remembered days.

#include <optional>
#include <string>

namespace kvt {

struct ProgramState;

inline constexpr const char* kDeleteDaysFile = "htmlDeleteDays.txt";

// From its third character on, ":" becomes "-" and a doubled "\" one, so a
// folder at a drive's root gives one "\" and a network path keeps "\\".
std::string CleanExportPath(const std::string& path);

// folder + "\" + name + ".csv", cleaned.
std::string CsvExportName(const std::string& folder, const std::string& name);

// The days a web list stays: a number above 0 from the days box, else 0.
int DeleteDaysIn(const std::string& daysText);

// The last positive number of days saved, when htmlDeleteDays.txt holds one.
std::optional<int> SavedDeleteDays(ProgramState& s);

// The web folder's pages matching pattern ("flag.??name.htm") removed; one
// another station removed first is no failure.
void RemoveWebPages(ProgramState& s, const std::string& folder, const std::string& pattern);

// The web list's full name for days (0: never removed); with days the
// number is remembered, and the list's earlier pages (flag.??<name>.htm)
// go. FileError when the remembered days cannot be written.
std::string SaveWebListName(ProgramState& s, const std::string& name, int days);

}  // namespace kvt
