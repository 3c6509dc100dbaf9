#pragma once
// The operations the check kills: each writes its folder, runs on the
// files the running program has open, and takes unfinished work up again
// after the start where the program does so (the entry window's next
// opening for a Publisher).

#include <functional>
#include <string>
#include <vector>

#include "tests/support/TestState.h"

namespace kvt::killcheck {

struct Operation {
  std::string name;
  std::function<void(test::TestState&)> setUp;
  std::function<void(test::TestState&)> run;
  std::function<void(test::TestState&)> takenUpAgain = nullptr;
};

// The entry window's Done, the history editor's sessions, the Publisher's
// load and Done, Clear Slips and the merge of another grade.
std::vector<Operation> DayOperations(int students);

// The Publisher's load-and-Done, as the entry window makes it.
void LoadAndPostOffered(ProgramState& s);

}  // namespace kvt::killcheck
