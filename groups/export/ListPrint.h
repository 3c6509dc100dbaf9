#pragma once
// ListRequest's printing: the member list on the printer, one document, or
// one document a roll or advisor when a list of all of them is printed as
// separate lists. Page header with the chosen columns' headings, numbered
// rows, a page number only once the list takes more than one page.

#include <array>
#include <functional>
#include <string>

#include "groups/export/ListRequest.h"

namespace kvt {

struct ProgramState;

// The rows' column places in twips, by grid column (0: not printed).
std::array<double, kMemberColumns> PrintedColumnPlaces(const ChosenColumns& chosen);

// The name as printed: its longest leading part narrower than width
// followed by "..." when the whole is wider.
std::string CutToWidth(const std::string& name, double width, const std::function<double(const std::string&)>& measure);

// rating: the rating label's text, printed under the rows.
// False when it did not print (core/services/PrintJob.h).
bool PrintMemberList(ProgramState& s, const ListToExport& list, const std::string& rating);

}  // namespace kvt
