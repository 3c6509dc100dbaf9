#pragma once
// The infraction or minor list printed below the editor's header, with
// the legend that points up to its columns.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;
class Printer;

void PrintInfractions(ProgramState& s, Printer& p, const std::vector<std::string>& items);

}  // namespace kvt
