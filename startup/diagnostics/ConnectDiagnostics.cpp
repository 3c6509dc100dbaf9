/*
 * Hooks the diagnostic routines into the start-up port, so that callers such as DailyBackUp reach
 * them through the port alone.
 */
#include "startup/diagnostics/ConnectDiagnostics.h"

#include "startup/diagnostics/FolderRights.h"
#include "startup/diagnostics/HostName.h"
#include "startup/diagnostics/ShutDownLog.h"
#include "startup/diagnostics/SupportFiles.h"
#include "startup/diagnostics/SystemInfo.h"
#include "startup/diagnostics/WorkingDirList.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectDiagnostics(ProgramState& s) {
  StartupPort& port = s.ports.startup;
  // The lambda settles which TestFolderPrivileges is meant: the overload taking the state alone,
  // which supplies the file-system operations itself.
  port.testFolderPrivileges = [](ProgramState& state) { TestFolderPrivileges(state); };
  port.test4ShutDownLog = Test4ShutDownLog;
  port.logSupportFiles = LogSupportFiles;
  port.collectSystemInfo = CollectSystemInfo;
  port.findHostName = FindHostName;
  port.collectWorkingDirList = CollectWorkingDirList;
}

}  // namespace kvt
