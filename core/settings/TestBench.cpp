/*
 * Logs the procedure and the current record's name to the data log, only while "testBench" exists.
 */
#include "core/settings/TestBench.h"

#include "core/records/DataLog.h"
#include "state/ProgramState.h"

namespace kvt {

void LogTestBenchExit(ProgramState& s, const std::string& procedure) {
  if (!s.fs.FileExists("testBench")) return;
  WriteDataLog(s, "TestBench:Exit " + procedure + " - " + s.core.CurrentRecord.Name());
}

}  // namespace kvt
