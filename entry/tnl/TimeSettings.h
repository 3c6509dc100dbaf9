#pragma once
// The time list of the time-and-location feature (TnL-Times.txt): "--",
// then either the checked class periods or clock times at a fixed
// interval; and the location list (TnL-Locations.txt): "--", then the
// locations as typed. Both are pick lists of the entry window whose
// choices end up in TAB-separated lines, so no item holds a TAB, CR or LF.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr const char* kNoTimeOrPlace = "--";
inline constexpr const char* kTimesFileName = "TnL-Times.txt";
inline constexpr const char* kLocationsFileName = "TnL-Locations.txt";
inline constexpr const char* kLunchPeriod = "Lunch";
inline constexpr const char* kHomeRoomPeriod = "Home Room";

// Box 0 "AM-Before School", 1 to 11 the middle periods, 12 "PM-After School".
struct PeriodBox {
  std::string caption;
  bool checked = false;
};
using PeriodBoxes = std::array<PeriodBox, 13>;

PeriodBoxes DefaultPeriodBoxes();
// The name a checked box writes: "AM", "PM", "HR" for "Home Room", else
// its caption.
std::string PeriodWrittenName(const std::string& caption);
// "--" and the written names of the checked boxes in box order.
std::vector<std::string> PeriodTimeLines(const PeriodBoxes& boxes);
// The boxes a periods file shows: the listed middle periods checked in
// file order, then the middle periods the file does not list, unchecked,
// in their default order (so no name shows twice and none goes missing).
PeriodBoxes PeriodBoxesOfLines(const std::vector<std::string>& lines);
// "Lunch" or "Home Room" one middle place up or down, with its check
// state; false (a beep) at the ends or when the caption is not there.
bool MovePeriod(PeriodBoxes& boxes, const std::string& caption, bool up);

// Clock times: "h:mm AM" / "h:mm PM", the hour 1 to 12.
// One step of "+" (up) or "-" by the interval (60, 30 or 15 minutes); the
// minutes are put on the interval's grid first (a quarter past or to the
// hour goes to the full or half hour below it with 30-minute steps).
std::string StepClockTime(const std::string& time, int interval, bool up);
// From first to last by "+" steps. Nothing when last is not reached
// within one day's steps (24 * 60 / interval items): before the first, off
// the interval's grid.
std::optional<std::vector<std::string>> ClockTimeList(const std::string& first, const std::string& last,
                                                      int interval);
// The interval a clock list was made with, from its first two times.
int GuessedInterval(const std::string& first, const std::string& second);

// What a time file shows when the window opens on it.
struct TimeFileView {
  bool clock = false;
  std::string first, last;  // clock
  int interval = 60;        // clock
  PeriodBoxes boxes;        // periods
};
TimeFileView ViewOfTimeLines(const std::vector<std::string>& lines);

// A typed pick-list item is refused when it holds a TAB, CR or LF.
bool IsPickListText(const std::string& text);

// The time-and-location folder made (one level) when missing.
void EnsureTimesAndLocationsFolder(ProgramState& s);
// TnL-Times.txt / TnL-Locations.txt written anew, crash-safe, in the
// folder (made when missing). The locations are written after "--".
void WriteTimeList(ProgramState& s, const std::vector<std::string>& lines);
void WriteLocationList(ProgramState& s, const std::vector<std::string>& locations);
// The locations of TnL-Locations.txt (its line 1 left out); none when missing.
std::vector<std::string> ReadLocationList(ProgramState& s);

}  // namespace kvt
