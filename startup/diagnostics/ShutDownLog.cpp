#include "startup/diagnostics/ShutDownLog.h"

#include <string>
#include <vector>

#include "core/services/StartUpTrace.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

void Test4ShutDownLog(ProgramState& s) {
  const std::string path = s.BasePath() + "ShutDown.log";
  if (!s.fs.FileExists(path)) return;
  const std::string plusRule(38, '+');
  Trace(s, "A SHUTDOWN LOG HAS BEEN FOUND");
  Trace(s, "SHUTDOWN LOG FOLLOWS:");
  Trace(s, plusRule);
  for (const std::string& line : ReadLines(s.fs, path)) Trace(s, line);
  // Only once its lines are in this trace does the old log go.
  s.fs.Kill(path);
  Trace(s, plusRule);
  Trace(s, "END OF SHUTDOWN LOG - STARTUP CONTINUES");
  Trace(s, "");
  Trace(s, "");
}

}  // namespace kvt
