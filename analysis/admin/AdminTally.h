#pragma once
// The count behind the direct assignments report: the "A" entries of the
// date window by item and consequence, how many students got them, and
// each student's number of them for the frequent flyers. The tables are
// sized from the site's item list (up to 62 items), so no item falls
// outside them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr std::size_t kConsequenceKinds = 16;  // the seven stages, then A to I
using ByConsequence = std::array<long, kConsequenceKinds>;

struct AdminScanOptions {
  std::string grades;            // the grade codes included
  std::string fromCode, toCode;  // the date window as day codes
  bool wholeYear = false;        // an older entry moves the from day back instead of ending the student
};

struct AdminFlyer {
  long count = 0;
  std::string name;  // the stored 28-character name
  std::uint32_t recordNo = 0;
};

struct AdminTally {
  // Item i is DirectCodes[i] and its text the site's line i without the code.
  std::vector<std::string> itemTexts;
  std::vector<ByConsequence> byItem;
  std::vector<long> itemTotals;
  ByConsequence consequenceTotals{};
  long students = 0, assignments = 0;
  std::vector<AdminFlyer> flyers;  // most assignments first, equal counts by name
  // Whole year: the day of the oldest entry met before the from day.
  std::optional<std::string> movedFromCode;
};

// Every record 1 to j read by number into a record of its own (the
// program's current record is left alone), up to the first "Zyyy" name.
// An assignment whose item or consequence the site no longer has counts
// for its student only, so every table still adds up to its totals.
AdminTally ScanAdminAssignments(ProgramState& s, const AdminScanOptions& o);

// The item table as shown: the most given first, equal counts in
// case-folded order of their texts (leading blanks cut), items never given
// last with 0; an item line without text is left out.
struct AdminItemRow {
  long count = 0;
  std::string text;
  std::size_t item = 0;  // index into byItem
};
std::vector<AdminItemRow> SortedItemRows(const AdminTally& tally);

}  // namespace kvt
