#include "core/usertable/UserTableLock.h"

#include <chrono>
#include <thread>

#include "core/lookup/StationName.h"
#include "core/services/MasterLog.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "core/settings/FullNetworking.h"
#include "core/settings/SharingFile.h"
#include "core/windows/SharedWindows.h"
#include "platform/fs/FileError.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kSightingsBeforeBreak = 5;

struct TableNames {
  std::string table, held, fresh;
  explicit TableNames(const std::string& folder)
      : table(folder + kUserTableFile), held(folder + kUserTableHeld), fresh(folder + kUserTableNew) {}
};

std::string BackUpCopy(const ProgramState& s) { return s.BasePath() + kUserTableBackUp; }

// A rename another station beat us to (the source gone, or its target
// already made) is a sign the table is in use, not a failure.
bool RenameUnlessBeaten(FileSystem& fs, const std::string& from, const std::string& to) {
  try {
    fs.Rename(from, to);
    return true;
  } catch (const FileError& e) {
    if (e.Number() != ErrFileNotFound && e.Number() != ErrFileAlreadyExists) throw;
    return false;
  }
}

bool HasBackUp(const TableTaker& t) { return !t.backUp.empty() && t.fs.FileExists(t.backUp); }

// The back-up put in place of a missing table; a table another station
// restored at the same moment stays. Only a hold being broken goes with
// it: one that appears after a look found none is another station's take
// of the restored table.
void Repair(const TableTaker& t, const TableNames& n, bool breakingHold) {
  RestoreUserTable(t.fs, t.backUp, t.hostName, n.table);
  if (breakingHold) RemoveUnlessGone(t.fs, n.held);
  t.repaired();
}

TableLock LeaveSharing(ProgramState& s) {
  if (s.fs.FileExists("sharing.old")) s.fs.Kill("sharing.old");
  if (s.fs.FileExists("sharing.txt")) s.fs.Rename("sharing.txt", "sharing.old");
  return TableLock::LeftSharing;
}

[[noreturn]] void ShutDownNetworking(ProgramState& s) {
  SwitchFullNetworkingOff(s);
  Tell(s, "Now please relaunch your program");
  const std::string bangs(63, '!');
  for (const char* line : {"The control file is missing ... we are turning all sharing off and shutting down.", "",
                           "Program is shutting down after 'TestCntrHld' found no cntrl.csv",
                           "StartUp.log is being renamed ShutDown.log", ""}) {
    Trace(s, *line ? line : bangs);
  }
  const bool traced = TracingOn(s);
  CloseStartUpLog(s);
  const std::string log = s.BasePath() + kStartUpLog;
  const std::string shutDown = s.BasePath() + "ShutDown.log";
  if (traced && s.fs.FileExists(log)) {
    if (s.fs.FileExists(shutDown)) s.fs.Kill(shutDown);
    s.fs.Rename(log, shutDown);
  }
  WriteMasterLogDated(s, " - Full Networking knocked down by other user's installation");
  EndProgram("no user table anywhere", 0);
}

TableLock NoTableAnywhere(ProgramState& s) {
  const std::string prompt = "Your program has not been able to locate the Control file for network sharing, located in: " +
                             s.core.sharing.SharedFolder() + "\r\n\r\n" +
                             "Would you like to turn off networking at this computer and launch again?";
  if (Ask(s, prompt, ui::MsgButtons::YesNo, ui::MsgIcon::None, "Networking Error") == ui::MsgResult::Yes) {
    return LeaveSharing(s);
  }
  ShutDownNetworking(s);
}

}  // namespace

bool RestoreUserTable(FileSystem& fs, const std::string& backUp, const std::string& hostName,
                      const std::string& table) {
  const std::string work = "." + (IsValidStationName(hostName) ? hostName : std::string("station")) + ".rep";
  return CreateWholeUnlessThere(fs, table, ReadAll(fs, backUp), work);
}

bool RestoreUserTable(ProgramState& s, const std::string& table) {
  return RestoreUserTable(s.fs, BackUpCopy(s), s.core.sharing.HostName, table);
}

TableLock TakeUserTable(const TableTaker& t, const std::string& sharedFolder) {
  const TableNames n(WithBackslash(sharedFolder));
  int sightings = kSightingsBeforeBreak;
  // Nothing is taken for absent until a second look, after the listing a
  // network folder keeps has lapsed, finds nothing either.
  bool lookedAgain = false;
  // A break another station beats (it takes the table and itself goes
  // quiet) leaves a hold that is counted afresh, so it is broken in turn.
  const auto sighted = [&] {
    t.trace("   Yes - file is in use");
    if (--sightings > 0) {
      t.waitForHolder();
      return false;
    }
    sightings = kSightingsBeforeBreak;
    return true;
  };
  for (;;) {
    t.trace("Testing for cntrl.hld -- see if someone else is logging on right now.");
    if (!t.fs.FileExists(n.held)) {
      t.trace("Test to see if file name is cntrl.csv");
      if (t.fs.FileExists(n.table)) {
        t.trace("   Yes it is. Rename it to cntrl.hld");
        if (RenameUnlessBeaten(t.fs, n.table, n.held)) return TableLock::Held;
        lookedAgain = false;
        continue;
      }
      if (t.fs.FileExists(n.fresh)) {
        RenameUnlessBeaten(t.fs, n.fresh, n.table);
        lookedAgain = false;
        continue;
      }
      if (!lookedAgain) {
        lookedAgain = true;
        std::this_thread::sleep_for(t.lookAgainAfter);
        continue;
      }
      if (!HasBackUp(t)) {
        if (const std::optional<TableLock> end = t.noTableAnywhere()) return *end;
        lookedAgain = false;
        continue;
      }
      t.trace("   NO it isn't here. We will get a fresh copy from the BasePath Dir.");
      // What no listing shows may still hold the name (a FIFO planted
      // there): refused, named, rather than repaired over for ever.
      ReadBoundedIfThere(t.fs, n.table, kUserTableLimit);
      Repair(t, n, false);
      continue;
    }
    lookedAgain = false;
    if (!sighted()) continue;
    // What the hold is removed for is asked by opening: a share's client
    // still shows cntrl.csv for a second after the holder renamed it onto
    // the hold, and taking that for a free table removed the only one.
    if (t.fs.FileFoundByOpening(n.fresh)) {
      // A rewrite stopped after its new table was whole: that one wins.
      RemoveUnlessGone(t.fs, n.held);
      RenameUnlessBeaten(t.fs, n.fresh, n.table);
    } else if (t.fs.FileFoundByOpening(n.table)) {
      RemoveUnlessGone(t.fs, n.held);
    } else if (!HasBackUp(t)) {
      RenameUnlessBeaten(t.fs, n.held, n.table);
    } else {
      Repair(t, n, true);
    }
  }
}

TableLock TestCntrlHld(ProgramState& s, const std::string& sharedFolder) {
  TableTaker taker{s.fs, BackUpCopy(s), s.core.sharing.HostName};
  taker.lookAgainAfter = s.core.sharing.lookAgainAfter;
  taker.trace = [&s](const std::string& line) { Trace(s, line); };
  taker.waitForHolder = [&s] {
    ShowNoticeModal(s, "A network file is being held by another user, please wait one moment");
  };
  taker.repaired = [&s] {
    Tell(s, "Networking Error, a copy of the KVT Control file was found on your computer and used to solve this problem.");
  };
  taker.noTableAnywhere = [&s] { return std::optional<TableLock>(NoTableAnywhere(s)); };
  return TakeUserTable(taker, sharedFolder);
}

std::vector<UserLine> ReadHeldUserTable(FileSystem& fs, const std::string& sharedFolder) {
  return ParseUserTable(ReadBoundedLines(fs, WithBackslash(sharedFolder) + kUserTableHeld, kUserTableLimit));
}

void GiveBackUserTable(FileSystem& fs, const std::string& sharedFolder) {
  const TableNames n(WithBackslash(sharedFolder));
  fs.Rename(n.held, n.table);
}

void RewriteUserTable(FileSystem& fs, const std::string& sharedFolder, const std::vector<UserLine>& users) {
  const TableNames n(WithBackslash(sharedFolder));
  std::string bytes;
  for (const std::string& line : UserTableLines(users)) bytes += line + "\r\n";
  // The hold itself takes the new table and goes back under the free name
  // in one rename, so at no moment does the share show neither cntrl.hld
  // nor cntrl.csv (a removal and a rename would leave one, and a rename
  // over the hold is a removal first on an SMB share). The whole new table
  // stands beside the hold first: a cut while the hold is rewritten leaves
  // it, and the taker that breaks the hold takes it.
  ReplaceFile(fs, n.fresh, bytes, ".wrk");
  const std::string old = ReadBounded(fs, n.held, kUserTableLimit);
  try {
    OverwriteHeldFile(fs, n.held, bytes);
  } catch (const FileError&) {
    // The user is told the change failed: the old table goes back into the
    // hold, and the new one goes only once it has, so a torn hold always
    // has a whole table beside it.
    try {
      OverwriteHeldFile(fs, n.held, old);
      fs.Kill(n.fresh);
    } catch (const FileError&) {
      // Left for the taker that breaks the hold; the first failure is the one told.
    }
    throw;
  }
  // Gone before the hold is given back, so a later hold's table is never
  // taken for older than it. One that cannot go holds the very table
  // given back (every rewrite replaces it first), so the change stands.
  try {
    RemoveUnlessGone(fs, n.fresh);
    SyncFolderOf(fs, n.fresh);
  } catch (const FileError&) {
    // The next rewrite removes it; the table given back is the same.
  }
  GiveBackUserTable(fs, sharedFolder);
  SyncFolderOf(fs, n.table);
}

std::vector<UserLine> ReadHeldUserTable(ProgramState& s, const std::string& sharedFolder) {
  return ReadHeldUserTable(s.fs, sharedFolder);
}

void GiveBackUserTable(ProgramState& s, const std::string& sharedFolder) { GiveBackUserTable(s.fs, sharedFolder); }

void RewriteUserTable(ProgramState& s, const std::string& sharedFolder, const std::vector<UserLine>& users) {
  RewriteUserTable(s.fs, sharedFolder, users);
}

}  // namespace kvt
