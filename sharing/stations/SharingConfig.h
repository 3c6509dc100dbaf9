#pragma once
// The station's own sharing settings as the program holds them: the two
// forms of the shared folder, the host name, the Publisher seat of Simple
// Networking and the ID a station without one uses for its hold.

#include <string>

namespace kvt {

struct ProgramState;

// SharingPath (with "\") and SharedPath (as written) from sharing.txt;
// both empty when the file is missing. An empty first field deletes the
// file ("sharing.txt was empty " + how in the master log) and leaves them
// empty. True when the station shares.
bool LoadSharingPaths(ProgramState& s, const std::string& how);

// HostName as the start-up found it; "Unknown" when nothing set it. A
// value already set is never replaced.
const std::string& GetHostName(ProgramState& s);
// A host name a station gave: neither blank nor the stand-in for none found.
inline bool KnownHost(const std::string& host) { return !host.empty() && host != "Unknown"; }

// The Publisher seat of a Simple Networking station: myID.txt's first
// field, "XXX" when the file or its name is missing or unusable.
std::string SeatName(ProgramState& s);

// The ID a station without NetUserID uses for its hold: its own computer's,
// so two stations without IDs never take each other's hold for their own.
std::string PlaceholderUserID(ProgramState& s);

}  // namespace kvt
