#pragma once
// "Copy StartUp Log": the start-up trace, with one word a mail filter
// would stop taken out, put on the clipboard for the user to paste into a
// message to support.

#include <string>

namespace kvt {

struct ProgramState;

// The first occurrence (any letter case) of the filtered word becomes "$p$".
std::string FilteredLogLine(const std::string& line);

// The kept trace StartUpLog.<host>.txt, or StartUp.log without a host name
// or a kept trace.
std::string StartUpLogToCopy(ProgramState& s);

// The log filtered in place (rewritten whole), its text on the clipboard,
// and the user told; every failure is told too.
void CopyStartUpLog(ProgramState& s);

}  // namespace kvt
