#pragma once
// The bettered list: the students on a better level today than the worst
// they had reached, grouped by the level they are up to, from better.tmp
// (the day's queue writes it). Printed as one document and, where this
// station writes web pages, handed to the renderer as the page "better".

#include <string>

namespace kvt {

struct ProgramState;

inline constexpr const char* kBetterFile = "better.tmp";
inline constexpr const char* kBetterPage = "better";

// PrintBetteredList: nothing without better.tmp; otherwise the file is
// sorted, printed and deleted; the students are read as values, the record
// buffer left alone. A line naming no student of the file is passed over.
// False when it did not print (core/services/PrintJob.h).
bool PrintBetteredList(ProgramState& s);

}  // namespace kvt
