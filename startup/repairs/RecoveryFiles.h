#pragma once
// The student file as every start leaves it: a compacted file a repair
// left (fixdata.dat) takes maindata.dat's place, names lose their commas,
// and a station that keeps a rescue copy (the Publisher, a station alone)
// writes SafeNet.bkp anew from the file (unless it holds those bytes
// already); the others keep none.
//
// Restart dates left without any entry are cleared once a start, from
// the top down to the first deleted or blank record. One met again behind
// that record is kept as it is, with one master-log line and a message:
// the clearing never runs twice in one start.

#include <cstdint>
#include <string>

namespace kvt {

struct ProgramState;

// Every comma of a name taken out, the rest moving left and blanks
// filling the field's end: "Smith, John" -> "Smith John ".
std::string NameWithoutCommas(const std::string& name);

// PrepareRecoveryFiles. A damaged student file gets no rescue copy (the
// one made before stays for the opening to offer). A file error after the
// rebuilt file is in place ends the program for error 75 (a rights
// message) and a link; any other is told with the file error message and
// the start goes on. An error while taking fixdata.dat over goes to the
// caller.
void PrepareRecoveryFiles(ProgramState& s);

}  // namespace kvt
