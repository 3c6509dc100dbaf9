#pragma once
// The school the day's operations run on: students in name order, every
// fifth with a history that runs on into extend.dat, the codes, staff and
// site values the entry window and the clearing go by; the start as the
// user makes it; and the census a run is checked by.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TestState.h"

namespace kvt::killcheck {

inline constexpr int kToday = 39;  // 15 Sep 2021
std::string Ago(int days);         // the day code that many days before today

struct SchoolShape {
  int students = 100;
  bool owing = false;  // every third student owes a consequence (the clearing)
};
// Writes the data folder (its files closed afterwards).
void WriteSchool(test::TestState& t, const SchoolShape& shape);
std::string StudentName(int k);  // k from 1, in name order
std::string StudentId(int k);
// The site, staff and day the program holds once it has started.
void ApplySchool(ProgramState& s);
// The data files open as the running program has them.
void OpenAsRunning(test::TestState& t);

// Starts (the opening again after each relaunch) until one gets through;
// false when none does.
bool Start(test::TestState& t);

// Student -> the live entries of the whole chain (deleted ones, which the
// next sort drops, left out) and the owed byte; "!" entries tell damage;
// "#list.dat" the day's queue.
using Census = std::map<std::string, std::multiset<std::string>>;
Census Count(test::TestState& t);

// A school of that many students written in a fresh folder and started:
// its census, or nothing when it would not start.
std::optional<Census> CensusOfAStartedSchool(int students);

// What is wrong when found is, student by student, neither before nor after.
std::string OldOrNewDifference(const Census& before, const Census& after, const Census& found);

}  // namespace kvt::killcheck
