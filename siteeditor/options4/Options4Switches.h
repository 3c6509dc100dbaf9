#pragma once
// The Options #4 switches that act on files at the click: the tardy
// method, the skipped program version, the short-day flags taken off and
// the files the Full Networking switch moves. Each step leaves the files
// whole (old or new) wherever it is cut short; the box is then set from
// what the files say.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr const char* kTardyMarker = "TardyMethod.txt";
inline constexpr const char* kFlagFile = "flag.dat";
inline constexpr const char* kSharingFile = "sharing.txt";
inline constexpr const char* kParkedSharingFile = "OldSharing.txt";
inline constexpr const char* kUserTable = "cntrl.csv";
inline constexpr const char* kParkedUserTable = "cntrl.nfn";

// flag.dat's lines with the nine tardy flags appended and the count raised
// by nine; unchanged when "1-Tardy Once" is there already. A file without
// lines is a count of 0.
std::vector<std::string> WithTardyFlags(std::vector<std::string> flagLines);

// The tardy flags go into flag.dat before the marker is made, so a cut
// leaves at most the flags without the marker (a second click adds none).
// The option's state after the step; a failure is told.
bool SwitchTardyMethod(ProgramState& s, bool on);

// "VersionOverRide." + KVTDIR + ".": every marker of this year begins so.
std::string VersionOverRidePrefix(const ProgramState& s);
bool VersionOverRideOn(ProgramState& s);
// This year's markers taken away; switched on, the one of the program date
// on line 2 of the shared folder's pubseq.dat made (without that date the
// user is told and nothing is made). The state after the step.
bool SwitchVersionOverRide(ProgramState& s, bool on);

// Every student's short-day flag "!" made a free place "?", all records
// written as one. The number of students changed; a failure is told and
// changes nothing.
std::size_t RemoveShortDayFlags(ProgramState& s);

// OldSharing.txt back as sharing.txt where only the parked one stands.
// FileError to the caller.
void UnparkSharingFile(ProgramState& s);
// sharing.txt parked as OldSharing.txt (an older parked one goes first,
// so a cut leaves sharing.txt in place). FileError to the caller.
void ParkSharingFile(ProgramState& s);
// The shared folder's parked user table back as cntrl.csv. A parked copy
// beside a live table is removed when it holds the same bytes (a rename a
// share cut short), else both stay and false tells the caller. FileError
// to the caller.
bool UnparkUserTable(ProgramState& s);

}  // namespace kvt
