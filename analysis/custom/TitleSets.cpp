/*
 * Builds and updates the texts that describe the grid's rows. OpeningTitleLines fills all nine
 * lines from fixed texts and from the rows' first and last date and time. After that a filter step
 * finds its line through TitleLineOfColumn, narrows it with SpanTitleLine and adds to the graph
 * title with WithCrumb. SpanTitleLine splits a line at the same mark that RangeText puts in, so
 * both must go on using kRangeMark.
 */
#include "analysis/custom/TitleSets.h"

#include "core/calendar/DayCode.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

// The first and last row by key, shown as their texts.
template <class Key>
std::optional<std::pair<std::string, std::string>> Range(const CustomRows& rows, int shownCol, Key key) {
  // Rows are compared by key but shown by cell text. With keys b, a, c the second row's text
  // becomes the start and the third's the end. On equal keys the earlier row's text stays, and
  // with no keyed row the result is empty.
  std::optional<std::pair<std::string, std::string>> shown;
  std::string low, high;
  for (const CustomRow& row : rows) {
    const std::optional<std::string> k = key(row);
    if (!k) continue;
    const std::string& text = row.cells[static_cast<std::size_t>(shownCol)];
    if (!shown) {
      shown = {text, text};
      low = high = *k;
      continue;
    }
    if (*k < low) low = *k, shown->first = text;
    if (*k > high) high = *k, shown->second = text;
  }
  return shown;
}

std::string RangeText(const std::optional<std::pair<std::string, std::string>>& range, const char* none) {
  return range ? range->first + kRangeMark + range->second : std::string(none);
}

}  // namespace

std::array<std::string, kTitleLines> TitleFieldCaptions(CustomKind kind) {
  return {"Students:", "Dates:", "Staff:", std::string(KindCaption(kind)) + ":", "Times:", "Locations:",
          "Grade Levels:", "Ethnicity:", "Gender:"};
}

TitleLines OpeningTitleLines(ProgramState& s, const CustomRows& rows) {
  // The order must match the kTitle indexes; the Dates and Times entries are replaced below.
  TitleLines t = {"All Students with Infractions", "---", "All Staff Who Have Written Infractions",
                  "All Infractions Assigned", "---", "All Locations", "All Grades", "All Ethnic Groups", "Both"};
  t[kTitleDates] = RangeText(Range(rows, kCustomDate,
                                   [&](const CustomRow& r) -> std::optional<std::string> {
                                     const std::string& date = r.cells[kCustomDate];
                                     if (Trim(date).empty()) return std::nullopt;
                                     // A date's text does not sort in school-year order, so its
                                     // day code is the key.
                                     return DayCodeOf(DayNumber(DateCode(s, date)));
                                   }),
                             "---");
  t[kTitleTimes] = RangeText(Range(rows, kCustomTime,
                                   [](const CustomRow& r) -> std::optional<std::string> {
                                     if (r.cells[kCustomTime] == "n/a") return std::nullopt;
                                     return r.cells[kCustomTimeKey];
                                   }),
                             "n/a");
  return t;
}

std::optional<int> TitleLineOfColumn(int col) {
  switch (col) {
    case kCustomName: return kTitleStudents;
    case kCustomDay:
    case kCustomStaff: return kTitleStaff;
    case kCustomDate: return kTitleDates;
    case kCustomItem: return kTitleItems;
    case kCustomTime: return kTitleTimes;
    case kCustomLocation: return kTitleLocations;
    case kCustomGrade: return kTitleGrades;
    case kCustomEthnic: return kTitleEthnic;
    case kCustomGender: return kTitleGender;
    default: return std::nullopt;
  }
}

std::string SpanTitleLine(const std::string& line, const std::string& picked, TrimMatch match) {
  // With "1 ... 5" and 3 picked, AtOrAfter gives "3 ... 5" and AtOrBefore "1 ... 3". Equal drops
  // the old line and leaves the picked value alone.
  const std::size_t mark = line.find(kRangeMark);
  const std::string start = mark == std::string::npos ? line : line.substr(0, mark);
  const std::string end = mark == std::string::npos ? line : line.substr(mark + std::string_view(kRangeMark).size());
  switch (match) {
    case TrimMatch::AtOrAfter: return picked + kRangeMark + end;
    case TrimMatch::AtOrBefore: return start + kRangeMark + picked;
    case TrimMatch::Equal: break;
  }
  return picked;
}

std::string WithCrumb(const std::string& title, const std::string& crumb) {
  if (crumb.empty()) return title;
  // "Graph:" with crumb "A" becomes "Graph: A", and a further "B" makes it "Graph: A / B".
  return title + (!title.empty() && title.back() == ':' ? " " : " / ") + crumb;
}

}  // namespace kvt
