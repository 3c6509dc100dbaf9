#pragma once
// A start before the school-year start date: the user either waits or
// moves the start date to today.

#include <functional>
#include <string>

namespace kvt {

struct ProgramState;

// How the check talks to the user; the window layer fills both. An empty
// askYesNo answers No; an empty tell shows nothing.
struct EarlyLaunchPrompts {
  std::function<bool(const std::string& prompt, const std::string& title)> askYesNo;
  std::function<void(const std::string& text)> tell;
};

// The question asked, for a start on `today` (a date text).
std::string EarlyLaunchQuestion(const std::string& today);

// Runs only on current data. No ends the program. Yes makes today the
// start date: rewrites NZ.dat, logs the change, leaves the marker
// setDataSince and pushes NZ.dat to the shared folder of sharing.txt.
// A file error ends the program after telling the user to check rights.
void CheckEarlyLaunch(ProgramState& s, const EarlyLaunchPrompts& prompts);

}  // namespace kvt
