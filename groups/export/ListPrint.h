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

// The room of a chosen column's heading: up to the next chosen column; 0
// for the last, which runs on to the page's edge.
double HeadingRoom(const std::array<double, kMemberColumns>& places, std::size_t col);
// A heading as printed: whole when it clears the next column, else cut as a
// name is, with its "..." also clear of the next column.
std::string CutToColumn(const std::string& text, double room, const std::function<double(const std::string&)>& measure);

// rating: the rating label's text, printed under the rows.
// False when it did not print (core/services/PrintJob.h).
bool PrintMemberList(ProgramState& s, const ListToExport& list, const std::string& rating);

}  // namespace kvt
