#pragma once
// CollectSystemInfo: a report on this computer in SystemInfo.tmp (data
// folder), taken into the trace at the end of the start-up under the name
// SystemInfo.txt. The platform has no system-information command, so the
// report is written here from the host name, uname and the OS release
// file; it holds the "Host Name:" line that FindHostName reads.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr const char* kSystemInfoWorkFile = "SystemInfo.tmp";

struct SystemFacts {
  std::string hostName;  // as the system gives it; the part before a "." is used
  std::string osName, osRelease, osVersion, machine;  // uname
  std::vector<std::string> osReleaseLines;             // NAME=..., VERSION=...
};

// The part of the system's name before its first ".": what the report gives.
std::string ShortHostName(const std::string& systemName);

// What this computer says of itself.
SystemFacts ReadSystemFacts(ProgramState& s);

// The report's lines, "Label:" then the value from column 28.
std::vector<std::string> SystemInfoLines(const SystemFacts& facts);

// Writes SystemInfo.tmp afresh; errors are passed over.
void CollectSystemInfo(ProgramState& s);

}  // namespace kvt
