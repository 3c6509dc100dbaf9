/*
 * Runs a log write and turns a FileError into false; other exceptions still reach the caller.
 */
#include "core/services/LogLine.h"

#include <cstdio>

#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

bool WriteLogLine(ProgramState& s, const std::function<void()>& write) {
  try {
    write();
    return true;
  } catch (const FileError& e) {
    LogFailures& failures = s.core.logFailures;
    // The count rises at each failure, but only the first one fills failures.first, so later
    // errors never replace it.
    if (failures.count++ == 0) {
      failures.first = "Error " + std::to_string(e.Number()) + ": " + e.what() + " " + e.Path();
      std::fprintf(stderr, "KVT: a log line was not written: %s\n", failures.first.c_str());
    }
    return false;
  }
}

bool AppendLogLine(ProgramState& s, const std::string& path, const std::string& line) {
  return WriteLogLine(s, [&] { AppendLine(s.fs, path, line); });
}

}  // namespace kvt
