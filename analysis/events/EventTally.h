#pragma once
// The event count of the "Event Rpts" tab: for one kind of entry in the
// date window, how many each staff member made and how many fell on each
// item. The table is sized from the code list and the staff table of the
// count, so a long list or a long staff table drops no one.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/records/HistoryChain.h"

namespace kvt {

struct ProgramState;

enum class EventTab { Infractions, MinorTimeOut, DirectAssign, HomeContact };

// The kind letter counted on a tab ("D", "T", "A" or "C").
char EventKindOf(EventTab tab);
// "Infractions for All Staff" and the like: the window's caption after a count.
std::string AllStaffCaption(EventTab tab);

// Counts by item n (0 the totals) and staff row r (0 the totals; row r is
// StaffTable row r).
class EventTally {
 public:
  EventTally() = default;
  EventTally(std::size_t items, std::size_t rows) : items_(items), rows_(rows), cells_(items * rows, 0) {}
  long At(std::size_t item, std::size_t row) const {
    return item < items_ && row < rows_ ? cells_[item * rows_ + row] : 0;
  }
  std::size_t Items() const { return items_; }
  std::size_t Rows() const { return rows_; }
  // One entry of staff row r: item 0 adds to the totals only.
  void Count(std::size_t item, std::size_t row) { Add(item, row, 1); }
  // The same for count entries at once.
  void Add(std::size_t item, std::size_t row, long count);

 private:
  std::size_t items_ = 0, rows_ = 0;
  std::vector<long> cells_;
};

struct EventScanOptions {
  EventTab tab = EventTab::Infractions;
  std::string grades;            // the grade codes included
  std::string fromCode, toCode;  // the date window as day codes
};

// A chain that is not well formed (a loop, a bad link): the student's
// entries read before it are counted; the answer says whether to go on.
enum class DamagedAnswer { GoOn, Cancel };
using DamagedChainAsk = std::function<DamagedAnswer(std::uint32_t recordNo, const ChainWalk& walk)>;

struct EventScan {
  EventTab tab = EventTab::Infractions;
  EventTally tally;
  bool cancelled = false;
};

// The item number of an entry on a tab; 0 for an item not in its list.
std::size_t EventItemOf(const ProgramState& s, EventTab tab, const HistoryEntry& e);

// Every record 1 to j read by number into a record of its own, up to the
// first "Zyyy" name; students of the chosen grades only.
EventScan ScanEventTallies(ProgramState& s, const EventScanOptions& o, const DamagedChainAsk& damaged);

}  // namespace kvt
