#pragma once
// What the staff member report makes of one entry: whether it is printed,
// how its line reads, and what it adds to the tallies, which are sized from
// the code lists so no code is dropped.

#include <string>
#include <vector>

#include "data/HistoryEntry.h"

namespace kvt {

struct ProgramState;

struct StaffMember {
  std::string code;  // as the staff table has it, trailing blanks cut
  std::string key;
};

// Every member before the table's end row, in table order.
std::vector<StaffMember> StaffMembersOf(const ProgramState& s);

struct StaffIncludes {
  bool infractions = false, admins = false, contacts = false, tally = false;
  bool AnyKind() const { return infractions || admins || contacts; }
};

// d: infractions ("D", "M") by position in InfractionCodes; t: minors
// ("T", "m") by position in MinorCodes; a: administrative assignments by
// position in DirectCodes. Index 0 is the total.
struct StaffTallies {
  std::vector<long> d, t, a;
};
StaffTallies EmptyTallies(const ProgramState& s);
// One considered entry inside the window: "T" and "D" count also when
// not printed; "m", "M" and "A" only when printed; a code outside its
// list adds to the total only.
void TallyEntry(const ProgramState& s, StaffTallies& tallies, const HistoryEntry& e, bool included);

// Whether an entry of this kind is printed with these boxes.
bool IncludedKind(const StaffIncludes& in, char kind);

// The entry's line: the date (5 characters, blanks for "M" and "m"), the
// kind word and the description.
struct StaffEntryLine {
  std::string date, kindWord, description;
};
StaffEntryLine StaffEntryLineOf(ProgramState& s, const HistoryEntry& e);

}  // namespace kvt
