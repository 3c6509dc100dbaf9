#pragma once
// The main window's Close: markers cleared, timers stopped, an archive left
// for this year's folder, or the web pages, the rescue-copy check and the
// exceptions list before CloseDown ends the program.

#include <functional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

// Never returns: the program ends in every case.
[[noreturn]] void ShutDown(ProgramState& s, const std::function<void()>& webTimerOff);

// The lines of exceptions.tmp kept by the trim: those greater than
// sinceCode as text, then the one end line.
std::vector<std::string> TrimmedExceptions(const std::vector<std::string>& lines, const std::string& sinceCode);

}  // namespace kvt
