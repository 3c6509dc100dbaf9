/*
 * Turns the cells of a finished scan into sorted lines for the window and the printer. The three
 * builders differ in which row or column of the tally they read, with index 0 standing for the
 * totals. Every line is made by Add and ordered by SortDescending, and it keeps its own number
 * because its place after sorting says nothing about its cell. Counts come from the scan but names
 * from the program state, so the staff table and code lists must still be those the scan was made
 * with.
 */
#include "analysis/events/EventLists.h"

#include <algorithm>

#include "analysis/CountLines.h"
#include "core/records/EntryDescription.h"
#include "data/SiteTables.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Descending by count, equal counts in descending text order: the sorted
// list read from its last line up.
void SortDescending(std::vector<TallyLine>& lines) {
  // The names are compared the other way round to get descending text: 3 "Ab", 3 "cd" and 5 "Xy"
  // come out as Xy, cd, Ab. Lines equal in both keep their table order.
  std::stable_sort(lines.begin(), lines.end(), [](const TallyLine& a, const TallyLine& b) {
    if (a.count != b.count) return a.count > b.count;
    return AsciiFoldedLess(b.name, a.name);
  });
}

void Add(std::vector<TallyLine>& lines, long count, std::string name, std::size_t number) {
  // Made before the name is moved into the line, since the name is not to be read after that.
  std::string text = TallyLineText(count, name);
  lines.push_back({count, std::move(name), number, std::move(text)});
}

const std::string& EventCodes(const ProgramState& s, EventTab tab) {
  return tab == EventTab::MinorTimeOut ? s.core.site.MinorCodes : s.core.site.InfractionCodes;
}

// Here n counts from 1, so code lists and contact kinds are read at n - 1, while the consequence
// table is read at n itself.
std::string ItemNameOf(ProgramState& s, EventTab tab, std::size_t n) {
  switch (tab) {
    case EventTab::Infractions:
    case EventTab::MinorTimeOut: {
      const char code = EventCodes(s, tab)[n - 1];
      const std::string prefix = tab == EventTab::Infractions ? "Dxx" : "Txx";
      return EntryDescription(s, HistoryEntry(prefix + code), code);
    }
    case EventTab::DirectAssign: return s.core.site.ConsequenceTable[n][0];
    case EventTab::HomeContact: return s.core.kvt.ContactKinds[n - 1];
  }
  return {};
}

// The items a list shows: the code list's positions, or every row of the
// consequence table or the contact kinds.
std::pair<std::size_t, std::size_t> ItemRange(const ProgramState& s, EventTab tab, bool lowerCaseToo) {
  // A last of 0 tells ItemLines to run to the tally's last item.
  if (tab != EventTab::Infractions && tab != EventTab::MinorTimeOut) return {1, 0};
  const std::string& codes = EventCodes(s, tab);
  const std::size_t first = tab == EventTab::Infractions ? 2 : 1;
  std::size_t last = codes.size();
  if (!lowerCaseToo)
    for (std::size_t p = first; p <= codes.size(); ++p)
      if (AsciiUpper(codes[p - 1]) != codes[p - 1]) {
        // The list ends at the first lower-case code, even if capitals follow: for "?ABcD" on the
        // infractions tab, positions 2 to 3 are shown.
        last = p - 1;
        break;
      }
  return {first, last};
}

std::vector<TallyLine> ItemLines(ProgramState& s, const EventScan& scan, std::size_t row, bool lowerCaseToo) {
  std::vector<TallyLine> lines;
  auto [first, last] = ItemRange(s, scan.tab, lowerCaseToo);
  if (last == 0) last = scan.tally.Items() - 1;
  // Items nobody entered are listed with 0; item 0, the entries whose code is not in the list,
  // gets no line.
  for (std::size_t n = first; n <= last; ++n) Add(lines, scan.tally.At(n, row), ItemNameOf(s, scan.tab, n), n);
  SortDescending(lines);
  return lines;
}

std::vector<TallyLine> StaffLines(const ProgramState& s, const EventScan& scan, std::size_t item) {
  std::vector<TallyLine> lines;
  const StaffRows& rows = s.core.StaffTable;
  // Row 0 of the tally holds the totals, so table index r is read at tally row r + 1.
  for (std::size_t r = 0; r < rows.size() && rows[r].key != kStaffEndKey; ++r)
    Add(lines, scan.tally.At(item, r + 1), RTrim(rows[r].code), r + 1);
  SortDescending(lines);
  return lines;
}

const char* TotalWord(EventTab tab) {
  switch (tab) {
    case EventTab::Infractions: return "Total infractions ";
    case EventTab::MinorTimeOut: return "Total Minor/TimeOuts ";
    case EventTab::DirectAssign: return "Total Administrative Actions ";
    case EventTab::HomeContact: return "Total Home Contacts ";
  }
  return "";
}

}  // namespace

std::string TallyLineText(long count, const std::string& name) {
  // The leading blank goes first, so a count that fits keeps the name at 6.
  return WideCountField(count) + " " + name;
}

std::string CountFieldOf(const TallyLine& line) {
  // Cuts from the end, so a widened count field comes out whole. It relies on name and text still
  // being the pair Add made; a longer name would wrap the unsigned subtraction.
  return line.text.substr(0, line.text.size() - line.name.size() - 1);
}

std::string EntriesText(long total) { return CountText(total) + " entries"; }

// The total covers every counted entry, so it can be more than the sum of the items shown, which
// leave out item 0 and the codes ItemRange cuts off.
EventLists AllStaffLists(ProgramState& s, const EventScan& scan) {
  return {StaffLines(s, scan, 0), ItemLines(s, scan, 0, false), scan.tally.At(0, 0)};
}

EventLists StaffBreakdown(ProgramState& s, const EventScan& scan, std::size_t staffRow) {
  return {{}, ItemLines(s, scan, staffRow, true), scan.tally.At(0, staffRow)};
}

EventLists ItemBreakdown(ProgramState& s, const EventScan& scan, std::size_t item) {
  return {StaffLines(s, scan, item), {}, scan.tally.At(item, 0)};
}

std::string StaffBreakdownCaption(EventTab tab, const std::string& staffCode) {
  // TotalWord already ends in a blank; the std::string is needed because two plain character
  // pointers cannot be joined with +.
  return TotalWord(tab) + std::string("for ") + staffCode;
}

std::string ItemBreakdownCaption(EventTab tab, const std::string& itemName) {
  return TotalWord(tab) + std::string("entered as: ") + itemName;
}

std::vector<std::string> TextsOf(const std::vector<TallyLine>& lines) {
  std::vector<std::string> texts;
  texts.reserve(lines.size());
  for (const TallyLine& l : lines) texts.push_back(l.text);
  return texts;
}

}  // namespace kvt
