#pragma once
// The two lists of the "Event Rpts" tab built from a count: staff members
// with their numbers of entries and items with theirs, each in descending
// order of count (equal counts in descending order of their text). A line
// keeps the item number or staff row it stands for, so a breakdown reads
// the table by number, never by finding its name again.

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/events/EventTally.h"

namespace kvt {

struct ProgramState;

struct TallyLine {
  long count = 0;
  std::string name;         // a staff code or an item name
  std::size_t number = 0;   // the item number or the staff row
  std::string text;         // the count line as the list shows it
};

// The count right-aligned in four characters, a blank, the name: the name
// begins at character 6. A count that needs more room widens its own field.
std::string TallyLineText(long count, const std::string& name);

// The count as the line shows it (the text before the blank and the name).
std::string CountFieldOf(const TallyLine& line);

struct EventLists {
  std::vector<TallyLine> staff, items;
  long total = 0;
};

// "<total> entries": a blank before a total of 0 or more.
std::string EntriesText(long total);

// The lists for all staff: every staff member before the end row (also
// with 0), and the items of the tab (for infractions from position 2, and
// up to the first lower-case code; minors from position 1).
EventLists AllStaffLists(ProgramState& s, const EventScan& scan);
// One staff row's items, lower-case codes included.
EventLists StaffBreakdown(ProgramState& s, const EventScan& scan, std::size_t staffRow);
// One item's staff members.
EventLists ItemBreakdown(ProgramState& s, const EventScan& scan, std::size_t item);

// "Total infractions for " and the like, and "Total infractions entered as: ".
std::string StaffBreakdownCaption(EventTab tab, const std::string& staffCode);
std::string ItemBreakdownCaption(EventTab tab, const std::string& itemName);

// The texts of a list, for the window.
std::vector<std::string> TextsOf(const std::vector<TallyLine>& lines);

}  // namespace kvt
