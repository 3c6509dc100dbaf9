#pragma once
// The network quick update of a Full Networking start: each station posts
// its own program copy (<KVTDIR>.mm-dd-yy.exe with its signature) in the
// shared folder once, and is offered the newest copy there that is later
// than the program it runs and whose signature verifies. Only names of
// that exact form count; the date is read month first on every system.
//
// Yes replaces the program in place: the copy is taken to a work name
// beside the program, verified there, renamed over the program (which is
// the old or the new program at every moment), and the new program is
// started by its path with no arguments; then this one ends. No file name
// ever reaches a command line. A replace that fails is told, and the
// start goes on with the old program.

#include <optional>
#include <string>

#include "platform/clock/Date.h"

namespace kvt {

struct ProgramState;

// The version date of a program copy's name; nothing unless the name is
// exactly kvtDir + "." + "mm-dd-yy" + ".exe" (any case) with a real date.
std::optional<Date> ProgramCopyDate(const std::string& name, const std::string& kvtDir);

// The name of the newest signed copy in the shared folder later than the
// running version; nothing when there is none. Copies that fail their
// check are named in the master log.
std::optional<std::string> NewerProgramCopy(ProgramState& s, const std::string& runningVersion);

// The whole step; may end the program (the update taken, or the new
// year's update asked for after a quick update that did not finish).
void NetworkQuickUpdate(ProgramState& s);

}  // namespace kvt
