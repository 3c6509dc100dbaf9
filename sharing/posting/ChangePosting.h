#pragma once
// Changes made on a station that is not the Publisher, sent on to it.

#include <string>

namespace kvt {

struct ProgramState;

// PostBioChange: one changed biographical field of the student in
// CurrentRecord (the record still holding the ID and name the Publisher
// knows), as a BIO request "<letter><student key><value>", on an Editor or
// Contributor station only; value loses its leading blanks (the caller's
// too) and the record is marked "X", a change the Publisher may lack. A
// request that cannot be written is told to the user; the mark stays, so
// the rescue (DDRS) still sends the student when the Publisher lacks it.
void PostBioChange(ProgramState& s, const std::string& letter, std::string& value);

// The privileges box of "Network Sharing": the status may not send the
// change just made; nothing of it is sent.
void WarnPrivileges(ProgramState& s);

}  // namespace kvt
