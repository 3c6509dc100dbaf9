/*
 * Builds a short report on this computer and writes it to a work file. ReadSystemFacts gathers the
 * raw values, SystemInfoLines turns them into labelled rows without touching the system, and
 * CollectSystemInfo joins the two and writes the result. LogSupportFiles later gives the work file
 * its lasting name, from which FindHostName can read the host row.
 */
#include "startup/diagnostics/SystemInfo.h"

#include <sys/utsname.h>

#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

namespace {

std::string SystemInfoRow(const std::string& label, const std::string& value) {
  std::string row = label + ":";
  // "Host Name:" is 10 characters and gains 17 blanks. A label too long for the column is not cut;
  // its value follows at once.
  if (row.size() < 27) row.resize(27, ' ');
  return row + value;
}

// A value of the OS release file: NAME="Some OS" -> Some OS.
std::string OsReleaseValue(const std::vector<std::string>& lines, const std::string& key) {
  for (const std::string& line : lines) {
    // The key must start the line and be followed by "=", so "NAME" does not match "PRETTY_NAME="
    // and "VERSION" does not match "VERSION_ID=".
    if (line.rfind(key + "=", 0) != 0) continue;
    std::string value = line.substr(key.size() + 1);
    // The length test keeps a lone quote mark from being taken as both the opening and the closing
    // one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    return value;
  }
  return "";
}

}  // namespace

SystemFacts ReadSystemFacts(ProgramState& s) {
  SystemFacts facts;
  facts.hostName = s.shell->HostName();
  struct utsname names {};
  // If uname fails, these four fields stay empty and the report is still made.
  if (::uname(&names) == 0) {
    facts.osName = names.sysname;
    facts.osRelease = names.release;
    facts.osVersion = names.version;
    facts.machine = names.machine;
  }
  for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
    try {
      if (!s.fs.FileExists(file)) continue;
      facts.osReleaseLines = ReadLines(s.fs, file);
      // The first file that can be read wins; the two are not merged.
      break;
    } catch (const FileError&) {
      // The other file is tried; neither leaves the release lines out.
    }
  }
  return facts;
}

// Without a dot, find gives npos and the whole name is kept; "pc7.school.example" becomes "pc7".
std::string ShortHostName(const std::string& systemName) { return systemName.substr(0, systemName.find('.')); }

std::vector<std::string> SystemInfoLines(const SystemFacts& facts) {
  std::vector<std::string> lines = {"", SystemInfoRow("Host Name", ShortHostName(facts.hostName))};
  // The fullest name is tried first, then the plain one, then the kernel's own, so a system
  // without a release file still gets an OS name.
  std::string osName = OsReleaseValue(facts.osReleaseLines, "PRETTY_NAME");
  if (osName.empty()) osName = OsReleaseValue(facts.osReleaseLines, "NAME");
  if (osName.empty()) osName = facts.osName;
  lines.push_back(SystemInfoRow("OS Name", osName));
  lines.push_back(SystemInfoRow("OS Version", OsReleaseValue(facts.osReleaseLines, "VERSION")));
  lines.push_back(SystemInfoRow("Kernel", facts.osName + " " + facts.osRelease));
  lines.push_back(SystemInfoRow("Kernel Build", facts.osVersion));
  lines.push_back(SystemInfoRow("System Type", facts.machine));
  return lines;
}

void CollectSystemInfo(ProgramState& s) {
  try {
    // The old work file goes first, so a failed write cannot leave an earlier report to be taken
    // for this one.
    if (s.fs.FileExists(kSystemInfoWorkFile)) s.fs.Kill(kSystemInfoWorkFile);
    ReplaceLines(s.fs, kSystemInfoWorkFile, SystemInfoLines(ReadSystemFacts(s)), ".part");
  } catch (const FileError&) {
    // No report this time; the trace says it was not collected.
  }
}

}  // namespace kvt
