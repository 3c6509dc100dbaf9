#pragma once
// The Consequences page printed as a table: one row a stage with its four
// boxes, then the legend that joins each column to its meaning.

#include "siteeditor/stages/StageRows.h"

namespace kvt {

struct ProgramState;
class Printer;

void PrintConsequenceList(ProgramState& s, Printer& p, const StageTable& t);

}  // namespace kvt
