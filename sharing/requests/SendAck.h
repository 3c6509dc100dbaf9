#pragma once
// SendAck: an answer line "<kind>,<text>" for a station, gathered in
// <station>.ack of the shared folder. The file is extended under the name
// <station>.acx, so the station (which claims .ack by renaming it .axx)
// never reads it half written; a .acx left by an interrupted answer keeps
// its lines.

#include <string>

namespace kvt {

struct ProgramState;

// share: the shared folder, with its backslash. FileError when the answer
// could not be written.
void SendAck(ProgramState& s, const std::string& share, const std::string& station, const std::string& kind,
             const std::string& text);

}  // namespace kvt
