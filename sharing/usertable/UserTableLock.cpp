/*
 * Passes the shared user table from station to station by renaming it: cntrl.csv is free,
 * cntrl.hld belongs to the station whose rename succeeded. TestCntrlHld loops until it wins that
 * rename, on the way mending what a stopped station left, from a finished new table or this
 * computer's back-up. The holder then reads with ReadHeldUserTable and ends the hold with
 * GiveBackUserTable, or with RewriteUserTable when the users changed. With neither table nor
 * back-up, the user chooses how networking is turned off.
 */
#include "sharing/usertable/UserTableLock.h"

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
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kSightingsBeforeBreak = 5;

struct TableNames {
  std::string table, held, fresh;
  // The names are simply joined on, so folder must already end in a separator; callers pass it
  // through WithBackslash.
  explicit TableNames(const std::string& folder)
      : table(folder + kUserTableFile), held(folder + kUserTableHeld), fresh(folder + kUserTableNew) {}
};

std::string BackUpCopy(const ProgramState& s) { return s.BasePath() + kUserTableBackUp; }

// A rename another station beat us to (the source gone, or its target
// already made) is a sign the table is in use, not a failure.
bool RenameUnlessBeaten(ProgramState& s, const std::string& from, const std::string& to) {
  try {
    s.fs.Rename(from, to);
    return true;
  } catch (const FileError& e) {
    // Any other error is thrown on; taken for a lost race, it would keep TestCntrlHld looping.
    if (e.Number() != ErrFileNotFound && e.Number() != ErrFileAlreadyExists) throw;
    return false;
  }
}

void RemoveUnlessGone(ProgramState& s, const std::string& path) {
  try {
    s.fs.Kill(path);
  } catch (const FileError& e) {
    // A file already gone is the result wanted. A refused delete must be thrown, because callers
    // go on as if the name were free.
    if (e.Number() != ErrFileNotFound) throw;
  }
}

// The back-up put in place of a missing table; a table another station
// restored at the same moment stays.
void Repair(ProgramState& s, const TableNames& n) {
  // The table comes back before the hold is removed. A stop between the two leaves both files, and
  // the next taker then drops the hold.
  RestoreUserTable(s, n.table);
  if (s.fs.FileExists(n.held)) RemoveUnlessGone(s, n.held);
  Tell(s, "Networking Error, a copy of the KVT Control file was found on your computer and used to solve this problem.");
}

TableLock LeaveSharing(ProgramState& s) {
  // The earlier sharing.old goes first, since a rename onto an existing file fails. Renaming
  // sharing.txt keeps its settings while the station no longer counts as sharing.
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
    // An empty entry in the list stands for a row of 63 exclamation marks.
    Trace(s, *line ? line : bangs);
  }
  // Asked before the log is closed. Without tracing this run wrote no log, and one lying there
  // from before is not renamed.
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
                             s.core.sharing.SharingPath + "\r\n\r\n" +
                             "Would you like to turn off networking at this computer and launch again?";
  // Both answers end the sharing: Yes sets sharing.txt aside and returns LeftSharing to the
  // caller, anything else switches Full Networking off and ends the program.
  if (Ask(s, prompt, ui::MsgButtons::YesNo, ui::MsgIcon::None, "Networking Error") == ui::MsgResult::Yes) {
    return LeaveSharing(s);
  }
  ShutDownNetworking(s);
}

}  // namespace

bool RestoreUserTable(ProgramState& s, const std::string& table) {
  const std::string host = s.core.sharing.HostName;
  // The host name keeps two stations restoring at once from writing the same work file: "OFFICE-1"
  // uses ".OFFICE-1.rep". A host that is no valid file name falls back to "station".
  const std::string work = "." + (IsValidStationName(host) ? host : std::string("station")) + ".rep";
  return CreateWholeUnlessThere(s.fs, table, ReadAll(s.fs, BackUpCopy(s)), work);
}

TableLock TestCntrlHld(ProgramState& s, const std::string& sharedFolder) {
  const TableNames n(WithBackslash(sharedFolder));
  int sightings = kSightingsBeforeBreak;
  // Nothing is taken for absent until a second look, after the listing a
  // network folder keeps has lapsed, finds nothing either.
  bool lookedAgain = false;
  const auto sighted = [&] {
    Trace(s, "   Yes - file is in use");
    // Starting from 5, the first four sightings show the notice and go on waiting; the fifth
    // returns true and lets the hold be broken.
    --sightings;
    if (sightings != 0) ShowNoticeModal(s, "A network file is being held by another user, please wait one moment");
    return sightings == 0;
  };
  for (;;) {
    Trace(s, "Testing for cntrl.hld -- see if someone else is logging on right now.");
    if (!s.fs.FileExists(n.held)) {
      Trace(s, "Test to see if file name is cntrl.csv");
      if (s.fs.FileExists(n.table)) {
        Trace(s, "   Yes it is. Rename it to cntrl.hld");
        // This rename is the lock itself. Of two stations that both saw the table, the second
        // finds its source gone and looks again.
        if (RenameUnlessBeaten(s, n.table, n.held)) return TableLock::Held;
        lookedAgain = false;
        continue;
      }
      if (s.fs.FileExists(n.fresh)) {
        // A new table alone is what RewriteUserTable leaves when stopped before its last move.
        // Whether this station or another puts it in place does not matter, as the next pass looks
        // afresh.
        RenameUnlessBeaten(s, n.fresh, n.table);
        lookedAgain = false;
        continue;
      }
      if (!lookedAgain) {
        lookedAgain = true;
        std::this_thread::sleep_for(kTableLookAgainAfter);
        continue;
      }
      if (!s.fs.FileExists(BackUpCopy(s))) return NoTableAnywhere(s);
      Trace(s, "   NO it isn't here. We will get a fresh copy from the BasePath Dir.");
      // Restoring does not give the hold; the table must still be won by the rename on a later
      // pass.
      Repair(s, n);
      continue;
    }
    lookedAgain = false;
    if (!sighted()) continue;
    if (s.fs.FileExists(n.fresh)) {
      // A rewrite stopped after its new table was whole: that one wins.
      RemoveUnlessGone(s, n.held);
      RenameUnlessBeaten(s, n.fresh, n.table);
    } else if (s.fs.FileExists(n.table)) {
      // A free table beside the hold makes the hold a leftover, so only the hold goes.
      RemoveUnlessGone(s, n.held);
    } else if (!s.fs.FileExists(BackUpCopy(s))) {
      // Without a back-up here the held file is the only copy, so it is renamed back, not deleted.
      RenameUnlessBeaten(s, n.held, n.table);
    } else {
      Repair(s, n);
    }
  }
}

std::vector<UserLine> ReadHeldUserTable(ProgramState& s, const std::string& sharedFolder) {
  // Call only after TestCntrlHld returned Held; otherwise the file may be missing or another
  // station's.
  return ParseUserTable(ReadLines(s.fs, WithBackslash(sharedFolder) + kUserTableHeld));
}

void GiveBackUserTable(ProgramState& s, const std::string& sharedFolder) {
  const TableNames n(WithBackslash(sharedFolder));
  // For a table left unchanged; from this rename on another station may take it.
  s.fs.Rename(n.held, n.table);
}

void RewriteUserTable(ProgramState& s, const std::string& sharedFolder, const std::vector<UserLine>& users) {
  const TableNames n(WithBackslash(sharedFolder));
  // Written in full while the hold still stands. A stop right after it leaves both files, and the
  // next taker prefers the new one.
  ReplaceLines(s.fs, n.fresh, UserTableLines(users), ".wrk");
  try {
    RemoveUnlessGone(s, n.held);
  } catch (const FileError&) {
    // The old table stays ours; a new one left beside it could be taken
    // for the table long after.
    try {
      s.fs.Kill(n.fresh);
    } catch (const FileError&) {
    }
    // Rethrows the failure to remove the hold; one from the clean-up above has already been
    // swallowed. The caller still holds the old table and can give it back.
    throw;
  }
  // From here a stop leaves only the whole new table, which the next
  // taker puts in place.
  MoveIntoPlace(s.fs, n.fresh, n.table);
}

}  // namespace kvt
