/*
 * Runs the Full Networking start from reading sharing.txt to setting up the role, and tells the
 * caller through FullStart how to go on. The role and folder read from the file go into the shared
 * sharing values first, because the later steps work from them. The state of the user table then
 * decides whether the user logs on, the station goes on without the table, or this kind of start
 * is given up.
 */
#include "sharing/housework/FullNetworkingStart.h"

#include <string>

#include "core/calendar/SchoolYear.h"
#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "core/settings/SharingFile.h"
#include "platform/shell/EndProgram.h"
#include "sharing/housework/MainWindowItems.h"
#include "sharing/housework/QuickUpdate.h"
#include "sharing/housework/RoleSetUp.h"
#include "sharing/housework/StepFailures.h"
#include "sharing/housework/UserTableAtStart.h"
#include "sharing/windows/frmLogOn.h"
#include "sharing/windows/frmNetworkDown.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

void LogMissingSharingFile(ProgramState& s) {
  const std::string edge = "   " + std::string(30, 'X');
  const std::string side = "   X" + std::string(28, ' ') + "X";
  for (const std::string& line : {edge, side, std::string("   X   sharing.txt is missing   X"), side, edge}) {
    Trace(s, line);
  }
}

// Logs the role and path from the sharing values, so both must be filled in before the call.
void Diagnostics(ProgramState& s) {
  Trace(s, "NetUserStatus = " + s.core.sharing.NetUserStatus);
  Trace(s, "SharedPath = " + s.core.sharing.SharedPath);
  Trace(s, std::string(32, '.'));
  Trace(s, "Testing Shared Folder Privileges");
  RunStep(s, s.ports.startup.testFolderPrivileges);
  Trace(s, "Finished testing Shared Folder Privileges");
  Trace(s, std::string(32, '='));
}

void LogOnAgainstTheTable(ProgramState& s) {
  Trace(s, "Loading frmLogOn");
  // A log-on window that cannot be shown ends the program, so no start goes on past this point
  // without it.
  if (!ShowLogOn(s)) EndProgram("log-on: no screen", 0);
  Trace(s, "Returning from frmLogOn");
  SetVersionIdent(s, "Full Networking", false);
}

// No table to log on against: the user works alone on this station's data.
void WithoutTheTable(ProgramState& s) {
  // Replaces the role word taken from sharing.txt before SetUpForRole runs.
  s.core.sharing.NetUserStatus = kNetworkDownStatus;
  Tell(s, "Unable to retrieve data from shared folder. The data you view may not be up to date.");
}

}  // namespace

FullStart FullNetworkingStart(ProgramState& s) {
  Trace(s, "   YES we are full networking");
  if (!s.fs.FileExists("sharing.txt")) {
    LogMissingSharingFile(s);
    return FullStart::Closing;
  }
  Trace(s, "Log reopened after full CLOSE");
  // A file that yields nothing is treated like one without a role: it is deleted and the start
  // stops here, before any sharing value is changed.
  const SharingFile file = ReadSharingFile(s).value_or(SharingFile{});
  if (file.roleWord.empty()) {
    KillIfThere(s, "sharing.txt");
    WriteMasterLog(s, "sharing.txt was empty and deleted by sub SharingHouseWork");
    return FullStart::Return;
  }
  s.core.sharing.NetUserStatus = file.roleWord;
  s.core.sharing.SharedPath = file.folder;
  Diagnostics(s);
  if (!s.core.sharing.SharedFolder().empty() && s.fs.FolderExists(s.core.sharing.SharedFolder())) NetworkQuickUpdate(s);
  const std::string shared = WithBackslash(file.folder);
  Told(s, [&] {
    // With an empty folder the path would no longer point into the shared folder, so nothing is
    // deleted then.
    if (!file.folder.empty()) KillIfThere(s, shared + "FullHouse." + LastYearFolderName(s));
  });
  TableAtStart table = UserTableAtStart(s);
  // The restored table is looked for once more; a second restore means
  // another station keeps taking it away.
  if (table == TableAtStart::Restored) table = UserTableAtStart(s);
  // Every case that breaks goes on to SetUpForRole, with or without a log-on. Parked alone returns
  // early, with the status cleared so that no Full Networking role is left for the Simple start.
  // Restored is reached here only when the second look also had to restore the table.
  switch (table) {
    case TableAtStart::Found:
      LogOnAgainstTheTable(s);
      break;
    case TableAtStart::Parked:
      s.core.sharing.NetUserStatus.clear();
      return FullStart::Simple;
    case TableAtStart::Restored:
      WriteMasterLog(s, "Net control file restored but not found again showing frmNetworkDown");
      ShowNetworkDown(s);
      break;
    case TableAtStart::NetworkDown:
      break;
    case TableAtStart::Unreachable:
      WithoutTheTable(s);
      break;
  }
  SetUpForRole(s);
  return FullStart::Closing;
}

}  // namespace kvt
