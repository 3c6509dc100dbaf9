#pragma once
// The direct-assignment items printed below the editor's header.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;
class Printer;

void PrintDirectAdminAssign(ProgramState& s, Printer& p, const std::vector<std::string>& items);

}  // namespace kvt
