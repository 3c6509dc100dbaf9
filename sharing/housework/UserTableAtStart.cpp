/*
 * Finds out what state the shared user table is in and acts on it before any log-on. The cntrl.*
 * names in the shared folder are listed once, and a second time after a pause if the first look
 * finds none in a folder that is there. A parked name outranks all others, then a present table is
 * backed up, and only an empty list in a reachable folder leads to restoring, creating or giving
 * up on the table. The result tells the caller which of these happened; the branch that starts the
 * administration program does not come back.
 */
#include "sharing/housework/UserTableAtStart.h"

#include <string>
#include <thread>
#include <vector>

#include "core/services/MasterLog.h"
#include "core/services/ProgramFiles.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "core/settings/FullNetworking.h"
#include "core/settings/SharingFile.h"
#include "core/usertable/UserTable.h"
#include "core/usertable/UserTableLock.h"
#include "platform/fs/FileError.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "platform/text/ByteText.h"
#include "sharing/restart/KeywardSwap.h"
#include "sharing/windows/frmNetworkDown.h"
#include "state/ProgramState.h"

namespace kvt {

namespace {

// The table under its own names, or parked; another station's work files
// (a restore's, a rewrite's) are no table.
std::vector<std::string> TableNames(ProgramState& s, const std::string& shared) {
  std::vector<std::string> names;
  for (const std::string& name : s.fs.List(shared + "cntrl.*")) {
    const std::string lower = AsciiLower(name);
    // Names are compared in lower case, so CNTRL.CSV counts too. The parked ending is looked for
    // anywhere in the name, the three table names must match whole.
    if (lower == kUserTableFile || lower == kUserTableHeld || lower == kUserTableNew || Contains(lower, ".nfn")) {
      names.push_back(name);
    }
  }
  return names;
}

void LogBoxed(ProgramState& s, std::size_t width, const std::string& text) {
  const std::string rule(width, '=');
  AppendMasterLogLine(s, rule);
  WriteMasterLog(s, text);
  AppendMasterLogLine(s, rule);
}

// The back-up follows the table; a table renamed away meanwhile is no fault.
void BackUpTable(ProgramState& s, const std::string& shared) {
  for (const char* name : {kUserTableFile, kUserTableHeld}) {
    try {
      if (!s.fs.FileExists(shared + name)) continue;
      // The read comes before the replace, so a table that cannot be read leaves the previous
      // back-up as it was.
      ReplaceFile(s.fs, s.BasePath() + kUserTableBackUp, ReadBounded(s.fs, shared + name, kUserTableLimit));
      return;
    } catch (const FileError&) {
      // Renamed away meanwhile: the other name is tried.
    }
  }
}

[[noreturn]] void StartKeyward(ProgramState& s) {
  LogBoxed(s, 55, "no cntrl.csv launching KVTKeyward.exe to create one");
  const std::string keyward = (s.programFolder / std::string(kKeywardProgramFile)).string();
  if (!s.shell->StartProgram({keyward})) {
    Tell(s, "The network administration program could not be started: " + keyward, ui::MsgIcon::Exclamation,
         "Net Control File is missing");
  }
  EndProgram("network administration program started", 0);
}

TableAtStart NoTable(ProgramState& s, const std::string& shared) {
  // The back-up is tried first: a new table is made only where this station has none to put back.
  if (s.fs.FileExists(s.BasePath() + kUserTableBackUp)) {
    RestoreUserTable(s, shared + kUserTableFile);
    LogBoxed(s, 55, "Net control file restored");
    return TableAtStart::Restored;
  }
  // This has to come before the test for the program file below, so that a copy just swapped in
  // can be started in the same run.
  if (s.fs.FileExists(s.BasePath() + std::string(kKeywardProgramFile) + ".tmp") && SwapInKeywardCopy(s)) {
    LogBoxed(s, 66, "no cntrl.csv KVTKeyward.tmp has been renamed to .exe");
  }
  if (s.fs.FileExists(s.BasePath() + std::string(kKeywardProgramFile))) StartKeyward(s);
  WriteMasterLog(s, "unable to get to cntrl.csv showing frmNetworkDown");
  ShowNetworkDown(s);
  return TableAtStart::NetworkDown;
}

}  // namespace

TableAtStart UserTableAtStart(ProgramState& s) {
  const std::string shared = s.core.sharing.SharedFolder();
  std::vector<std::string> names = TableNames(s, shared);
  if (names.empty() && !shared.empty() && s.fs.FolderExists(shared)) {
    // A folder that cannot be reached is not waited for; the pause is spent only where a second
    // listing could differ.
    std::this_thread::sleep_for(s.core.sharing.lookAgainAfter);
    names = TableNames(s, shared);
  }
  Trace(s, "Testing for cntrl.* = " + (names.empty() ? std::string() : names.front()));
  // The whole list is searched before anything is backed up: cntrl.csv beside cntrl.nfn still
  // gives Parked.
  for (const std::string& name : names) {
    if (!Contains(AsciiLower(name), ".nfn")) continue;
    if (AsciiLower(name) == "cntrl.nfn") Trace(s, "Full Networking has been downgraded to simple at this school");
    SwitchFullNetworkingOff(s);
    return TableAtStart::Parked;
  }
  if (!names.empty()) {
    BackUpTable(s, shared);
    return TableAtStart::Found;
  }
  if (shared.empty() || !s.fs.FolderExists(shared)) return TableAtStart::Unreachable;
  return NoTable(s, shared);
}

}  // namespace kvt
