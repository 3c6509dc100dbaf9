#include "core/services/StartUpTrace.h"

#include <vector>

#include "platform/fs/FileError.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

namespace {

std::string LogPath(const ProgramState& s) { return s.BasePath() + kStartUpLog; }

}  // namespace

std::string NowText(ProgramState& s) {
  const DateTime now = s.clock->Now();
  return s.dates.ShortDate(now.date) + " " + s.dates.LongTime(now.hour, now.minute, now.second);
}

std::string Rule(int n) { return std::string(static_cast<std::size_t>(n), '='); }

void CreateStartUpLog(ProgramState& s) {
  CloseStartUpLog(s);
  WriteAll(s.fs, LogPath(s), "");
  s.startup.StartUpLogOn = true;
}

void TraceAlways(ProgramState& s, const std::string& line) { s.startup.StartUpLogFile.Append(s.fs, LogPath(s), line); }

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
  if (!host.empty()) {
    const std::string kept = s.BasePath() + KeptStartUpLogName(s);
    int number = 0;
    std::string text;
    try {
      if (s.fs.FileExists(kept)) s.fs.Kill(kept);
      s.fs.Rename(LogPath(s), kept);
    } catch (const FileError& e) {
      number = e.Number();
      text = e.what();
    }
    target = kept;
    try {
      AppendLine(s.fs, kept, "StartUp log was renamed with " + host);
      AppendLine(s.fs, kept, "Last trapped error was " + std::to_string(number) + " " + text);
      if (number != 0 && s.fs.FileExists(LogPath(s))) {
        const std::vector<std::string> original = ReadLines(s.fs, LogPath(s));
        for (int k = 0; k < 3; ++k) AppendLine(s.fs, kept, "=");
        AppendLine(s.fs, kept, "Original Startup Log is as follows:");
        for (int k = 0; k < 3; ++k) AppendLine(s.fs, kept, "=");
        for (const std::string& line : original) AppendLine(s.fs, kept, line);
      }
    } catch (const FileError&) {
    }
  }
  s.startup.StartUpLogOn = false;
  try {
    AppendLine(s.fs, target, "Closing log at " + NowText(s));
  } catch (const FileError&) {
  }
}

}  // namespace kvt
