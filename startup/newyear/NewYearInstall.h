#pragma once
// The pending new-year installation (bump.tmp in this year's folder):
// last year's settings files are carried into the current folder, kvt.dat
// is written afresh (the shipped newkvt.dat first, then last year's, then
// this year's own), the work is logged in NewYearInstall.txt and bump.tmp
// goes. Each file lands whole; a start cut short anywhere leaves bump.tmp
// or the finished kvt.dat, so the next start ends the same way.

#include <string>

namespace kvt {

struct ProgramState;

inline constexpr const char* kInstallLog = "NewYearInstall.txt";

// Lines 1 and 2 of the installation log.
void BeginInstallLog(ProgramState& s);

// Carries last year's folder into the current folder. Ends the program
// when neither folder holds site.dat (bump.tmp stays for the next start).
void CarryOverLastYear(ProgramState& s, const std::string& lastYearFolder);

// Every *.kvt file of the current folder becomes its .dat file.
// One whose .dat is already there ("TwiceIsBad") replaces it, is reported
// and ends the program.
void RenameKvtFiles(ProgramState& s);

}  // namespace kvt
