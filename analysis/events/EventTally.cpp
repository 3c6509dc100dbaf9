/*
 * Counts one kind of history entry by staff row and item in a single pass over the students.
 * ScanEventTallies first builds three lookups, from staff key to row, from item byte to item
 * number, and for the date window, so that an entry costs a few array reads. WalkEventHistory
 * hands each entry to a lambda that adds to a flat array of cells, and EventTally::Add then builds
 * the totals from those cells. The lookups and table sizes are taken at the start, so the staff
 * table and code lists must not change during the scan.
 */
#include "analysis/events/EventTally.h"

#include <array>

#include "analysis/events/EventWalk.h"
#include "core/records/StudentPass.h"
#include "core/services/Text.h"
#include "core/services/TimerControl.h"
#include "core/windows/WaitWindow.h"
#include "platform/text/ByteText.h"
#include "data/SiteTables.h"
#include "data/StudentRecord.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Matches the digits '1' to '9' that EventItemOf accepts; the two must change together.
constexpr std::size_t kContactKindCount = 9;

std::string_view RTrimmedView(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// One more than the list is long, because item 0 is kept for totals: 12 codes give items 0 to 12.
std::size_t ItemCountOf(const ProgramState& s, EventTab tab) {
  switch (tab) {
    case EventTab::Infractions: return s.core.site.InfractionCodes.size() + 1;
    case EventTab::MinorTimeOut: return s.core.site.MinorCodes.size() + 1;
    case EventTab::DirectAssign: return kConsequenceCodes.size() + 1;
    case EventTab::HomeContact: return kContactKindCount + 1;
  }
  return 1;
}

// The staff row of every two-byte key, 1-based (0 when no row before the
// end row has it), made once a count instead of a search an entry: a block
// of 256 rows for each first byte a key holds.
class StaffRowsByKey {
 public:
  explicit StaffRowsByKey(const StaffRows& rows) {
    blockOf_.fill(kNone);
    for (std::size_t r = 0; r < rows.size() && rows[r].key != kStaffEndKey; ++r) {
      const std::string& key = rows[r].key;
      // An entry holds exactly two key bytes, so a key of another length could not match one.
      if (key.size() != 2) continue;
      // The cast matters where char is signed: a byte above 127 would otherwise be a negative
      // index.
      std::uint16_t& block = blockOf_[static_cast<unsigned char>(key[0])];
      if (block == kNone) {
        block = static_cast<std::uint16_t>(blocks_.size());
        blocks_.emplace_back();
        blocks_.back().fill(0);
      }
      std::uint32_t& row = blocks_[block][static_cast<unsigned char>(key[1])];
      if (row == 0) row = static_cast<std::uint32_t>(r + 1);  // the first row of a key answers
    }
  }
  // The key must have two bytes. With rows "AB", "AC", "XY", the byte 'A' leads to block 0 and 'X'
  // to block 1, and "AC" answers 2.
  std::size_t Of(std::string_view key) const {
    const std::uint16_t block = blockOf_[static_cast<unsigned char>(key[0])];
    return block == kNone ? 0 : blocks_[block][static_cast<unsigned char>(key[1])];
  }

 private:
  // Cannot clash with a real block number, as there are at most 256 blocks.
  static constexpr std::uint16_t kNone = 0xFFFF;
  std::array<std::uint16_t, 256> blockOf_;
  std::vector<std::array<std::uint32_t, 256>> blocks_;
};

// The date window's tests on an entry's day code: two bytes compared as
// one number where both ends are day codes of two characters.
class DayCodeWindow {
 public:
  DayCodeWindow(const std::string& from, const std::string& to) : from_(from), to_(to) {
    // If either end is not two characters long, both tests fall back to comparing text.
    if (from.size() != 2 || to.size() != 2) return;
    numbers_ = true;
    fromN_ = Number(from);
    toN_ = Number(to);
  }
  bool After(std::string_view day) const { return numbers_ ? Number(day) > toN_ : day > to_; }
  bool Before(std::string_view day) const { return numbers_ ? Number(day) < fromN_ : day < from_; }

 private:
  static unsigned Number(std::string_view day) {
    // The first byte goes on top so that numbers sort as the text does: "A1" is 16689, "A2" 16690
    // and "B0" 16944.
    return static_cast<unsigned>(static_cast<unsigned char>(day[0])) << 8 | static_cast<unsigned char>(day[1]);
  }
  // Views, not copies: the strings given to the constructor must outlive the window.
  std::string_view from_, to_;
  bool numbers_ = false;
  unsigned fromN_ = 0, toN_ = 0;
};

// EventItemOf for every value of the byte it reads, made once a count.
class ItemsByByte {
 public:
  // An item past the tally's items counts as item 0, as EventTally::Add counts it.
  ItemsByByte(const ProgramState& s, EventTab tab, std::size_t items) : at_(tab == EventTab::DirectAssign ? 4 : 3) {
    std::string text(HistoryEntry::kWidth, ' ');
    for (std::size_t b = 0; b < itemOf_.size(); ++b) {
      // Only the byte the tab reads is varied in an otherwise blank entry, so at_ must agree with
      // the place EventItemOf reads. For minor codes "ABC", 'B' gives 2 and 'Z' gives 0.
      text[at_] = static_cast<char>(b);
      const std::size_t item = EventItemOf(s, tab, HistoryEntry(text));
      itemOf_[b] = item < items ? item : 0;
    }
  }
  std::size_t Of(const char* entry) const { return itemOf_[static_cast<unsigned char>(entry[at_])]; }

 private:
  std::size_t at_;
  std::array<std::size_t, 256> itemOf_{};
};

}  // namespace

char EventKindOf(EventTab tab) {
  switch (tab) {
    case EventTab::Infractions: return 'D';
    case EventTab::MinorTimeOut: return 'T';
    case EventTab::DirectAssign: return 'A';
    case EventTab::HomeContact: return 'C';
  }
  return 'D';
}

std::string AllStaffCaption(EventTab tab) {
  switch (tab) {
    case EventTab::Infractions: return "Infractions for All Staff";
    case EventTab::MinorTimeOut: return "Minor/TimeOuts for All Staff";
    case EventTab::DirectAssign: return "Administrative Actions for All Staff";
    case EventTab::HomeContact: return "Home Contacts for All Staff";
  }
  return {};
}

// Add(3, 2, 5) adds 5 to cells (3,2), (3,0), (0,2) and (0,0). The tests for row 0 and item 0 keep
// a cell that is itself a total from being added to twice. A row outside the table is dropped,
// while an item outside it still counts in the totals.
void EventTally::Add(std::size_t item, std::size_t row, long count) {
  if (row >= rows_ || count == 0) return;
  if (item >= items_) item = 0;
  cells_[row] += count;  // (0, row)
  if (row != 0) cells_[0] += count;
  if (item == 0) return;
  cells_[item * rows_ + row] += count;
  if (row != 0) cells_[item * rows_] += count;
}

std::size_t EventItemOf(const ProgramState& s, EventTab tab, const HistoryEntry& e) {
  switch (tab) {
    case EventTab::Infractions: return PositionIn(s.core.site.InfractionCodes, e.Code());
    case EventTab::MinorTimeOut: return PositionIn(s.core.site.MinorCodes, e.Code());
    // Actions carry their code one byte later than the other kinds, hence the index 4 here and in
    // ItemsByByte.
    case EventTab::DirectAssign: return PositionIn(kConsequenceCodes, e.Text()[4]);
    case EventTab::HomeContact: {
      const char d = e.Code();
      return d >= '1' && d <= '9' ? static_cast<std::size_t>(d - '0') : 0;
    }
  }
  return 0;
}

EventScan ScanEventTallies(ProgramState& s, const EventScanOptions& o, const DamagedChainAsk& damaged) {
  EventScan scan{o.tab, EventTally(ItemCountOf(s, o.tab), s.core.StaffTable.size() + 1), false};
  const char kind = EventKindOf(o.tab);
  const std::uint32_t j = s.core.StudentCount;
  WaitWindow wait(s, "Scanning data", j);
  StopTimers(s);
  const StudentPass pass(s);
  const StaffRowsByKey staffRows(s.core.StaffTable);
  const ItemsByByte items(s, o.tab, scan.tally.Items());
  const DayCodeWindow window(o.fromCode, o.toCode);
  const std::string* const students = s.core.studentFile.SweptBytes();
  const std::string* const swept = s.core.extendFile.SweptBytes();
  // Kept outside the loop to reuse their memory from student to student.
  std::string read, padded, extension;
  ChainWalk walk;
  // Each entry counted once in its own cell; the totals are added up from
  // the cells after the pass, not four additions an entry.
  const std::size_t itemCount = scan.tally.Items(), rowCount = scan.tally.Rows();
  std::vector<long> cells(itemCount * rowCount, 0);
  for (std::uint32_t n = 1; n <= j; ++n) {
    // The record read in place: a pass over the school copies none.
    std::string_view record = RecordIn(students, s.core.studentFile, n, read);
    // A short record is filled with blanks so the fixed offsets below stay inside it. The result
    // is stored in padded because record is only a view and would dangle on a temporary.
    if (record.size() < StudentRecord::kLength) record = padded = HistoryEntry::Fit(record, StudentRecord::kLength, ' ');
    const std::string_view name = record.substr(StudentField::Name.offset, StudentField::Name.width);
    // Tested before the grade, so the end is seen whatever grade that record holds.
    if (Contains(name, "Zyyy")) break;
    const char grade = record[StudentField::GradeCode.offset];
    // Grades '#' and '^' are left out even when the chosen grades contain them.
    if (!HoldsChar(o.grades, grade) || grade == '#' || grade == '^') continue;
    wait.Progress(n);
    wait.Caption(RTrimmedView(name));
    const std::string_view history = record.substr(StudentField::History.offset, StudentField::History.width);
    const bool stopped = WalkEventHistory(s.core.extendFile, swept, history, walk, extension, [&](const char* e) {
      if (e[0] != kind) return EntrySeen::Examined;
      const std::string_view day(e + 6, 2);
      if (window.After(day)) return EntrySeen::Examined;
      // Gives up the rest of this student's history, which is right only while entries come newest
      // first.
      if (window.Before(day)) return EntrySeen::EndsStudent;
      // Row 0 means the staff key is not in the table; such an entry is not counted, not even in
      // the totals. An unlisted item does count, under item 0.
      if (const std::size_t row = staffRows.Of(std::string_view(e + 1, 2))) cells[items.Of(e) * rowCount + row] += 1;
      return EntrySeen::Examined;
    });
    // A walk ended early by an old entry raises no question. The callback may be empty, so it is
    // tested before the call.
    if (!stopped && walk.Damaged() && damaged && damaged(n, walk) == DamagedAnswer::Cancel) {
      // What was counted up to here is still added up below, so a cancelled scan carries partial
      // numbers.
      scan.cancelled = true;
      break;
    }
  }
  for (std::size_t item = 0; item < itemCount; ++item) {
    // Starts at 1 because row 0 is left for Add to fill. Cells (0,1)=2, (2,1)=4 and (2,3)=1 give 5
    // for item 2, 6 for row 1 and 7 in all.
    for (std::size_t row = 1; row < rowCount; ++row) {
      if (const long count = cells[item * rowCount + row]) scan.tally.Add(item, row, count);
    }
  }
  wait.Caption("Now Sorting Data");
  return scan;
}

}  // namespace kvt
