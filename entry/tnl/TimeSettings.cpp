/*
 * Converts the time list between file lines and what its window shows, and reads and writes the
 * location list. Period boxes become lines through PeriodTimeLines and come back through
 * PeriodBoxesOfLines; clock lists grow in ClockTimeList by repeated calls of StepClockTime.
 * ViewOfTimeLines tells the two kinds apart by a colon in the second line. The first line is a
 * placeholder that the readers skip, so a list handed to WriteTimeList must already hold it, while
 * WriteLocationList adds it itself.
 */
#include "entry/tnl/TimeSettings.h"

#include <algorithm>
#include <cstdlib>

#include "entry/lines/TimesAndLocations.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

const std::array<const char*, 11> kDefaultMiddlePeriods = {"1", "2", "3", kLunchPeriod, "4", "5", "6",
                                                           "7", "8", "9", kHomeRoomPeriod};

struct TnlClock {
  int hour = 0, minutes = 0;
  bool pm = false;
};

std::optional<TnlClock> ParseTnlClock(const std::string& time) {
  const std::size_t colon = time.find(':');
  // Six characters run from the colon to the end: "9:05 AM" has its colon at 1 and size 7.
  if (colon == std::string::npos || colon == 0 || colon > 2 || time.size() != colon + 6) return std::nullopt;
  const std::string suffix = time.substr(colon + 3);
  if (suffix != " AM" && suffix != " PM") return std::nullopt;
  const std::string hour = time.substr(0, colon), minutes = time.substr(colon + 1, 2);
  const auto digits = [](const std::string& t) { return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }); };
  // Checked before atoi, which would also take a sign or leading blanks.
  if (!digits(hour) || !digits(minutes)) return std::nullopt;
  TnlClock c{std::atoi(hour.c_str()), std::atoi(minutes.c_str()), suffix == " PM"};
  if (c.hour < 1 || c.hour > 12 || c.minutes > 59) return std::nullopt;
  return c;
}

std::string TnlClockText(const TnlClock& c) {
  const std::string mm = (c.minutes < 10 ? "0" : "") + std::to_string(c.minutes);
  return std::to_string(c.hour) + ":" + mm + (c.pm ? " PM" : " AM");
}

}  // namespace

PeriodBoxes DefaultPeriodBoxes() {
  PeriodBoxes b;
  b[0] = {"AM-Before School", true};
  for (std::size_t n = 1; n <= 11; ++n) b[n] = {kDefaultMiddlePeriods[n - 1], n <= 7};
  b[12] = {"PM-After School", true};
  return b;
}

std::string PeriodWrittenName(const std::string& caption) {
  if (caption.find('-') != std::string::npos) return caption.substr(0, 2);
  if (caption == kHomeRoomPeriod) return "HR";
  return caption;
}

std::vector<std::string> PeriodTimeLines(const PeriodBoxes& boxes) {
  std::vector<std::string> lines{kNoTimeOrPlace};
  for (const PeriodBox& b : boxes)
    if (b.checked) lines.push_back(PeriodWrittenName(b.caption));
  return lines;
}

PeriodBoxes PeriodBoxesOfLines(const std::vector<std::string>& lines) {
  PeriodBoxes b = DefaultPeriodBoxes();
  for (PeriodBox& box : b) box.checked = false;
  std::vector<std::string> listed;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (line == "AM") {
      b[0].checked = true;
    } else if (line == "PM") {
      b[12].checked = true;
    } else if (listed.size() < 11) {
      // The size after the push is the box number, so the first middle line fills box 1. "HR" goes
      // back to its caption so that the search below finds it among the defaults. Middle lines
      // past the eleventh are left out.
      listed.push_back(line == "HR" ? kHomeRoomPeriod : line);
      b[listed.size()] = {listed.back(), true};
    }
  }
  // After "2" and "Lunch" in boxes 1 and 2, the unlisted "1" goes to box 3 and "3" to box 4.
  std::size_t at = listed.size();
  for (const char* name : kDefaultMiddlePeriods) {
    if (at >= 11) break;
    if (std::find(listed.begin(), listed.end(), name) == listed.end()) b[++at] = {name, false};
  }
  return b;
}

bool MovePeriod(PeriodBoxes& boxes, const std::string& caption, bool up) {
  for (std::size_t n = 1; n <= 11; ++n) {
    if (boxes[n].caption != caption) continue;
    // Stopping at 1 and 11 keeps the swap away from the fixed boxes 0 and 12.
    if ((up && n == 1) || (!up && n == 11)) return false;
    std::swap(boxes[n], boxes[up ? n - 1 : n + 1]);
    return true;
  }
  return false;
}

std::string StepClockTime(const std::string& time, int interval, bool up) {
  std::optional<TnlClock> parsed = ParseTnlClock(time);
  // Unusable input comes back unchanged, which ClockTimeList takes as its sign to give up.
  if (!parsed || (interval != 60 && interval != 30 && interval != 15)) return time;
  TnlClock c = *parsed;
  if (interval == 60) c.minutes = 0;
  if (interval == 30) c.minutes = c.minutes < 30 ? 0 : 30;
  if (interval == 15) c.minutes -= c.minutes % 15;
  if (up) {
    c.minutes += interval;
    if (c.minutes >= 60) {
      c.minutes -= 60;
      ++c.hour;
      // The half of the day changes on reaching 12, not on passing to 1: 11:45 AM plus 15 gives
      // 12:00 PM, and 12:45 PM gives 1:00 PM.
      if (c.hour == 12) c.pm = !c.pm;
      if (c.hour == 13) c.hour = 1;
    }
  } else {
    c.minutes -= interval;
    if (c.minutes < 0) {
      c.minutes += 60;
      --c.hour;
      // Going down, the change falls between 12 and 11: 12:00 PM less 15 gives 11:45 AM, while
      // 1:00 PM gives 12:45 PM.
      if (c.hour == 11) c.pm = !c.pm;
      if (c.hour == 0) c.hour = 12;
    }
  }
  return TnlClockText(c);
}

std::optional<std::vector<std::string>> ClockTimeList(const std::string& first, const std::string& last,
                                                      int interval) {
  if (interval <= 0) return std::nullopt;
  // Without this limit (24, 48 or 96 items) a last time off the grid, such as 8:10 AM, would never
  // end the loop.
  const std::size_t most = static_cast<std::size_t>(24 * 60 / interval);
  std::vector<std::string> times{first};
  while (times.back() != last) {
    if (times.size() >= most) return std::nullopt;
    const std::string next = StepClockTime(times.back(), interval, true);
    // An interval other than 60, 30 or 15 ends here too.
    if (next == times.back()) return std::nullopt;  // not a clock time
    times.push_back(next);
  }
  return times;
}

int GuessedInterval(const std::string& first, const std::string& second) {
  const auto bare = [](std::string t) {
    if (t.size() >= 3 && (t.ends_with(" AM") || t.ends_with(" PM"))) t.resize(t.size() - 3);
    return t;
  };
  const std::string a = bare(first), b = bare(second);
  // Both times count, as one may be on the hour: 7:45 and 8:00 give 15, 8:00 and 8:30 give 30.
  if (a.ends_with("5") || b.ends_with("5")) return 15;
  if (a.ends_with("30") || b.ends_with("30")) return 30;
  return 60;
}

TimeFileView ViewOfTimeLines(const std::vector<std::string>& lines) {
  TimeFileView v;
  v.boxes = PeriodBoxesOfLines(lines);
  if (lines.size() < 2 || lines[1].find(':') == std::string::npos) return v;
  v.clock = true;
  v.first = lines[1];
  v.last = lines.back();
  v.interval = GuessedInterval(lines[1], lines.size() > 2 ? lines[2] : "");
  return v;
}

bool IsPickListText(const std::string& text) { return text.find_first_of("\t\r\n") == std::string::npos; }

void EnsureTimesAndLocationsFolder(ProgramState& s) {
  std::string folder = TimesAndLocationsFolder(s);
  // File names are appended straight to this path, so it carries its separator, taken off here for
  // the folder calls.
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  if (!folder.empty() && !s.fs.FolderExists(folder)) s.fs.MkDir(folder);
}

void WriteTimeList(ProgramState& s, const std::vector<std::string>& lines) {
  EnsureTimesAndLocationsFolder(s);
  ReplaceLines(s.fs, TimesAndLocationsFolder(s) + kTimesFileName, lines);
}

void WriteLocationList(ProgramState& s, const std::vector<std::string>& locations) {
  std::vector<std::string> lines{kNoTimeOrPlace};
  lines.insert(lines.end(), locations.begin(), locations.end());
  EnsureTimesAndLocationsFolder(s);
  ReplaceLines(s.fs, TimesAndLocationsFolder(s) + kLocationsFileName, lines);
}

std::vector<std::string> ReadLocationList(ProgramState& s) {
  const std::string file = TimesAndLocationsFolder(s) + kLocationsFileName;
  if (!s.fs.FileExists(file)) return {};
  std::vector<std::string> lines = ReadLines(s.fs, file);
  // Dropped without a look at what it holds; an empty file gives an empty list.
  if (!lines.empty()) lines.erase(lines.begin());
  return lines;
}

}  // namespace kvt
