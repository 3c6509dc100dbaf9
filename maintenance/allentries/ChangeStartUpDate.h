#pragma once
// Change Start Up Date: day codes count from the start date, so every
// history is exported, the start date changed and the export imported
// again with new day codes. Behind the verification code, and only where
// the station knows every student (the Publisher, or a lone station).

#include <string>

namespace kvt {
struct ProgramState;
}  // namespace kvt

namespace kvt::maintenance {

// The date proposed: 8 August of the school year's first year, or today
// while that day is still to come.
std::string ProposedStartDate(ProgramState& s);

// The tool; ends the program once the import is written, the user asked
// to relaunch. An abandoned import leaves the old start date and goes on.
void ChangeStartUpDate(ProgramState& s);

// Where the tool keeps the export it imports.
inline constexpr const char* kStartDateExportName = "StartUpDateChange.csv";

}  // namespace kvt::maintenance
