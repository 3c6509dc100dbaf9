#pragma once
// FindHostName: this computer's name, found once a run. hostName.txt in
// the data folder first, else the "Host Name" line of SystemInfo.txt
// (kept in hostName.txt for the next start), else the system's own name,
// else "Unknown". The name
// becomes part of file names (StartUpLog.<host>.txt, the shared folder's
// station files), so a name that breaks the station-name rule is never
// taken: it counts as not found.

#include <optional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr const char* kHostNameFile = "hostName.txt";
inline constexpr const char* kSystemInfoFile = "SystemInfo.txt";
inline constexpr const char* kUnknownHost = "Unknown";

// The text after the first ":" of the first line holding "Host Name"
// (any letter case), leading blanks taken off; nothing without such a line.
std::optional<std::string> HostNameInSystemInfo(const std::vector<std::string>& lines);

void FindHostName(ProgramState& s);

}  // namespace kvt
