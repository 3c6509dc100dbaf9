#pragma once
// One history entry as the record screen's grid and the export of all
// entries show it: the column texts decoded from its eight characters.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/HistoryEntry.h"

namespace kvt {

struct ProgramState;

struct HistoryRow {
  std::string dateText;     // the full date text ("mm-dd-yy")
  std::string staff;        // 4 characters, or a fixed mark
  std::string type;         // the kind text
  std::string detail;       // the "cons." column
  char code = ' ';          // the "code" column
  std::string description;
  std::string points;       // empty for kinds without points
  bool counts = false;      // a D, T or A entry: its points add to the total
  bool extraCode = false;   // an M or m entry, which belongs to the entry above
  // The grid shows month and day; an extra code's date cell stays empty.
  std::string ShortDate() const { return extraCode ? std::string() : dateText.substr(0, 5); }
};

// Time and location of an entry from the student's time-and-location
// lines (the first line whose first 8 characters match the entry, its 6th
// character matching anything); empty when none matches.
struct TimeAndLocation {
  std::string time, location;
  bool found = false;
};
TimeAndLocation MatchTimeAndLocation(const std::vector<std::string>& lines, const HistoryEntry& entry);

// A staff key as the screen shows it: the code padded to 4 characters, or
// "!" + key + "!" for a key the staff table lacks.
std::string StaffTextOfKey(const ProgramState& s, const std::string& key);

// StaffTextOfKey for every key of the staff table, made once for a pass
// over the school instead of a walk of the table an entry.
class StaffTexts {
 public:
  explicit StaffTexts(const ProgramState& s);
  std::string Of(std::string_view key) const;
  // The same into out, its buffer kept.
  void Into(std::string_view key, std::string& out) const;

 private:
  // Looked up by a view of the entry's bytes, no key made.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>> byKey_;
};

class DayCodeTable;

// What a pass over every history converts through: each made once.
struct HistoryDecodeTables {
  const DayCodeTable& days;
  const StaffTexts& staff;
};

// The row of one entry; tnl gives the description's time-and-location
// prefix for the kinds that take one.
HistoryRow DecodeHistoryEntry(ProgramState& s, const HistoryEntry& entry, const TimeAndLocation& tnl);
// The same through tables made for the pass, into row: every column is
// set, and a row decoded into entry after entry keeps its texts' buffers.
void DecodeHistoryEntryInto(ProgramState& s, const HistoryEntry& entry, const TimeAndLocation& tnl,
                            const HistoryDecodeTables& tables, HistoryRow& row);

// The note key of an entry as the grid makes it: ":" "<" ">" "=" become
// "~" "W" "X" "Y" wherever they stand.
std::string GridNoteKey(std::string_view entry);
// The same on an entry's text in place.
void GridNoteKeyInPlace(std::string& text);
// The entry a grid key stands for: "~" back to ":", and "W" "X" "Y" in the
// 3rd place (not earlier in the key) back to "<" ">" "=".
std::string EntryOfGridNoteKey(std::string_view key);

}  // namespace kvt
