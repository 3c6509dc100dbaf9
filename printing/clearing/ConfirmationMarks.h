#pragma once
// The printed marks of a confirmation-queue file (Confirmations\<ID>.txt).

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

// Lines in state "1" become printed: "0" for an automatic line (purged at
// the next clearing), "3" otherwise; their print count goes up by one.
std::vector<std::string> MarkedPrintedLines(const std::vector<std::string>& lines);
// The file (a name in the confirmations folder) rewritten so, crash-safe.
void MarkConfirmationsPrinted(ProgramState& s, const std::string& fileName);

}  // namespace kvt
