/*
 * Writes a log a line at a time and at the end keeps it under a name that holds the host name. The
 * calls go CreateStartUpLog, Trace as often as needed, then KeepStartUpLog. StartUpLogOn gates
 * Trace but not TraceAlways; both append through one shared handle, which is closed before the log
 * is emptied or renamed.
 */
#include "core/services/StartUpTrace.h"

#include <optional>
#include <vector>

#include "core/services/LogLine.h"
#include "platform/fs/FileError.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

namespace {

std::string LogPath(const ProgramState& s) { return s.BasePath() + kStartUpLog; }

// The log as it stood when it could not be renamed; one that cannot be read
// either leaves the kept copy without it.
std::optional<std::vector<std::string>> OriginalLogLines(ProgramState& s) {
  try {
    if (s.fs.FileExists(LogPath(s))) return ReadLines(s.fs, LogPath(s));
  } catch (const FileError&) {
    // The kept copy goes without it.
  }
  return std::nullopt;
}

}  // namespace

std::string NowText(ProgramState& s) {
  const DateTime now = s.clock->Now();
  return s.dates.ShortDate(now.date) + " " + s.dates.LongTime(now.hour, now.minute, now.second);
}

// n must not be negative: the cast would turn it into a huge length and std::string would throw.
std::string Rule(int n) { return std::string(static_cast<std::size_t>(n), '='); }

void CreateStartUpLog(ProgramState& s) {
  CloseStartUpLog(s);
  WriteAll(s.fs, LogPath(s), "");
  s.startup.StartUpLogOn = true;
}

void TraceAlways(ProgramState& s, const std::string& line) {
  WriteLogLine(s, [&] { s.startup.StartUpLogFile.Append(s.fs, LogPath(s), line); });
}

void CloseStartUpLog(ProgramState& s) { s.startup.StartUpLogFile.Close(); }

bool TracingOn(const ProgramState& s) { return s.startup.StartUpLogOn; }

void EndTracing(ProgramState& s) {
  CloseStartUpLog(s);
  s.startup.StartUpLogOn = false;
}

void Trace(ProgramState& s, const std::string& line) {
  if (s.startup.StartUpLogOn) TraceAlways(s, line);
}

std::string KeptStartUpLogName(const ProgramState& s) {
  return "StartUpLog." + s.core.sharing.HostName + ".txt";
}

void KeepStartUpLog(ProgramState& s) {
  CloseStartUpLog(s);
  const std::string host = s.core.sharing.HostName;
  std::string target = LogPath(s);
  // Without a host name there is no name to keep the log under, so target stays StartUp.log and
  // only the closing line is added.
  if (!host.empty()) {
    const std::string kept = s.BasePath() + KeptStartUpLogName(s);
    int number = 0;
    std::string text;
    try {
      // A copy kept by an earlier start would still hold the name and stand in the way of the
      // rename.
      if (s.fs.FileExists(kept)) s.fs.Kill(kept);
      s.fs.Rename(LogPath(s), kept);
    } catch (const FileError& e) {
      // The start goes on with the log where it is; the kept copy says why.
      number = e.Number();
      text = e.what();
    }
    // Set even after a failed rename: the appends below then build the kept copy themselves. After
    // a good rename number is still 0 and the error line says so.
    target = kept;
    AppendLogLine(s, kept, "StartUp log was renamed with " + host);
    AppendLogLine(s, kept, "Last trapped error was " + std::to_string(number) + " " + text);
    if (number != 0) {
      // Needed only after a failure, as a renamed log already has its own lines in the kept file.
      if (const std::optional<std::vector<std::string>> original = OriginalLogLines(s)) {
        for (int k = 0; k < 3; ++k) AppendLogLine(s, kept, "=");
        AppendLogLine(s, kept, "Original Startup Log is as follows:");
        for (int k = 0; k < 3; ++k) AppendLogLine(s, kept, "=");
        for (const std::string& line : *original) AppendLogLine(s, kept, line);
      }
    }
  }
  s.startup.StartUpLogOn = false;
  // Appended by name and not through the trace handle, so it is written although tracing is now
  // off.
  AppendLogLine(s, target, "Closing log at " + NowText(s));
}

}  // namespace kvt
