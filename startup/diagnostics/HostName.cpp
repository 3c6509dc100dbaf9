/*
 * Settles the name this computer goes by, trying the kept file, then the system report, and asking
 * the system itself when there is no report. A name has to pass IsValidStationName before it is
 * stored, and one taken from the report is also written to the kept file.
 */
#include "startup/diagnostics/HostName.h"

#include "startup/diagnostics/SystemInfo.h"
#include "core/lookup/StationName.h"
#include "core/services/StartUpTrace.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/Shell.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

std::optional<std::string> HostNameInSystemInfo(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    // Lower case serves the match alone; the value is cut from the line as it stands, so "HOST
    // NAME:  PC7" gives "PC7".
    if (!Contains(AsciiLower(line), "host name")) continue;
    const std::size_t colon = line.find(':');
    // A line without a colon gives an empty text, not nullopt: the label was found but holds no
    // name.
    if (colon == std::string::npos) return std::string();
    const std::size_t start = line.find_first_not_of(' ', colon + 1);
    return start == std::string::npos ? std::string() : line.substr(start);
  }
  return std::nullopt;
}

void FindHostName(ProgramState& s) {
  std::string& host = s.core.sharing.HostName;
  if (!host.empty()) return;
  if (s.fs.FileExists(kHostNameFile)) {
    const std::vector<std::string> lines = ReadLines(s.fs, kHostNameFile);
    const std::string kept = lines.empty() ? std::string() : RTrim(lines[0]);
    if (IsValidStationName(kept)) {
      host = kept;
      return;
    }
  }
  if (!s.fs.FileExists(kSystemInfoFile)) {
    Trace(s, "SystemInfo.txt file does not exist after calling Shell info.bat");
    // The report the next start reads holds the system's own name; two new
    // stations both "Unknown" would share work files and locks.
    const std::string system = ShortHostName(s.shell->HostName());
    host = IsValidStationName(system) ? system : kUnknownHost;
    return;
  }
  const std::optional<std::string> found = HostNameInSystemInfo(ReadLines(s.fs, kSystemInfoFile));
  // A report without the line leaves the name empty, so a later call in this run searches again.
  if (!found) return;
  const std::string name = RTrim(*found);
  if (!IsValidStationName(name)) {
    // "Unknown" is not written to hostName.txt, so the next start looks for a real name again.
    host = kUnknownHost;
    return;
  }
  host = name;
  try {
    ReplaceLines(s.fs, kHostNameFile, {host});
  } catch (const FileError&) {
    // Found again from SystemInfo.txt at the next start.
  }
}

}  // namespace kvt
