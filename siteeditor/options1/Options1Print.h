#pragma once
// The Options #1 page printed as it stands; the verification code never.

#include "siteeditor/options1/LevelOptions.h"

namespace kvt {

struct ProgramState;
class Printer;

void PrintOptions1(ProgramState& s, Printer& p, const Options1Fields& f);

}  // namespace kvt
