#pragma once
// The custom data grid's rows: one time-and-location line of one entry,
// joined with its student. Each row carries the student's ID beside its
// cells, so an export or a record opened later never depends on a record
// number that a re-sorted student file has given to someone else.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

inline constexpr int kCustomCols = 13;
// The columns every step of the tool reads.
inline constexpr int kCustomRowNo = 0, kCustomName = 1, kCustomDay = 2, kCustomDate = 3, kCustomStaff = 4, kCustomItem = 5,
                     kCustomTime = 6, kCustomLocation = 7, kCustomGrade = 8, kCustomEthnic = 9, kCustomGender = 10,
                     kCustomTimeKey = 11, kCustomRecordNo = 12;
inline constexpr std::array<int, kCustomCols> kCustomColWidths = {600, 2450, 350, 800, 600, 4100, 1000,
                                                                  1600, 400,  300,  700, 1000, 600};

struct CustomRow {
  std::array<std::string, kCustomCols> cells;
  std::string studentId;  // right-trimmed
  bool operator==(const CustomRow&) const = default;
};
using CustomRows = std::vector<CustomRow>;

enum class CustomKind { Infractions = 0, Minors = 1, Direct = 2 };

// "D", "T", "A".
char KindLetter(CustomKind kind);
// "Infractions", "Minor Infractions", "Direct Assignments".
const char* KindCaption(CustomKind kind);

// The time as the grid shows it: "n/a" for a blank one, a leading "0" on a
// seven-character time ("9:30 AM" -> "09:30 AM").
std::string ShownTime(std::string_view time);
// The key that orders times: morning, the noon hour, afternoon, then
// "ZZZZ" for "n/a"; any other text (a period name) is its own key.
std::string TimeSortKey(std::string_view shownTime);
// The last character of the flag register, or the first when the last is
// a free flag "?"; "Male" and "Female" for "M" and "F".
std::string GenderText(std::string_view flags);
// "Su" ... "Sa" for Weekday's 1 to 7, "Err" otherwise.
std::string WeekdayLetters(int weekday);
// Weekday letters as the digit that sorts them ("Su" "0" ... "Sa" "6"), and
// back; any other text as it is.
std::string DaysToNum(std::string_view letters);
std::string NumsToDays(std::string_view digit);

// Column 0 numbered 1, 2, 3 ... from the top, right-aligned in 5.
void NumberRows(CustomRows& rows);

}  // namespace kvt
