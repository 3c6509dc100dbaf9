#pragma once
// What the groups window lists in each of its views, and the record
// changes two of them make (ethnic codes put in upper case, merged).

#include <string>
#include <vector>

#include "data/SiteTables.h"
#include "data/StaffTable.h"

namespace kvt {

struct ProgramState;

// The staff codes as stored, up to the end row.
std::vector<std::string> StaffCodeItems(const StaffRows& rows);

// The grade texts of GradeCodes in order, as a custom group's rules name them.
std::vector<std::string> GradeTextItems(const ProgramState& s);
// The groups window's grade items: with a grade "A" and no word set of the
// site's own, the grades 1 to 9 get one leading blank so that they sort
// before the two-digit grades.
std::vector<std::string> GradeItems(const ProgramState& s);
// The grade code a grade item stands for; '\0' for none.
char GradeCodeOfItem(const ProgramState& s, const std::string& item);

std::vector<std::string> StageItems(const SiteTables& site);     // "1-" + title
std::vector<std::string> AssignedItems(const SiteTables& site);  // " 1 " + title, titled stages only
std::vector<std::string> LevelItems(const SiteTables& site);     // "0-" + title .. "4-"
std::vector<std::string> ThresholdItems();
// The names of the saved custom groups (*.cdg in the data folder).
std::vector<std::string> DefinedGroupItems(const ProgramState& s);

// The items of a sorted list without repeats (ASCII, case folded).
std::vector<std::string> SortedDistinct(std::vector<std::string> items);

// The distinct ethnic codes of records 1 to j; a code found in lower case
// is first put in upper case in its record. The changed records are
// committed together.
std::vector<std::string> EthnicCodeItems(ProgramState& s);

// Every record whose EthnicCode equals the first two characters of
// answer in upper case takes code into; committed together. The number
// of records changed.
std::size_t ConsolidateEthnicCodes(ProgramState& s, const std::string& into, const std::string& answer);

}  // namespace kvt
