#pragma once
// TestCntrlHld: every reader and writer of the user table first takes it
// by renaming cntrl.csv to cntrl.hld, and gives it back by renaming it
// again. Of two stations renaming at once one wins; the other finds the
// file gone (53) or the hold already there (58) and waits as for a held
// table. A hold seen five times is broken. A missing table is repaired
// from the program folder's back-up KvtNet, and absence is concluded only
// after a second look (a network folder lists another station's rename
// late). A rewrite makes the new table whole as cntrl.tmp beside the
// hold, writes it into the hold, removes cntrl.tmp and gives the hold
// back, so a station stopped at any moment leaves the old or the new
// table, and a station looking at any moment finds cntrl.hld or cntrl.csv.
//
// The main program and the network administration program take the table
// through the same loop (TakeUserTable); only what each tells its user and
// what it does when no table is anywhere differ (TableTaker).

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/usertable/UserTable.h"
#include "data/SharingValues.h"

namespace kvt {

class FileSystem;
struct ProgramState;

enum class TableLock {
  Held,         // cntrl.hld is ours: give it back
  LeftSharing,  // no table anywhere; the station left sharing: read nothing
  Absent,       // no table anywhere and none made: nothing is held
};

struct TableTaker {
  FileSystem& fs;
  std::string backUp;    // the program folder's KvtNet; "" for none
  std::string hostName;  // names the repair's work file
  std::chrono::milliseconds lookAgainAfter = kTableLookAgainAfter;
  std::function<void(const std::string&)> trace = [](const std::string&) {};
  // Another station holds the table: called before each look again.
  std::function<void()> waitForHolder = [] {};
  // The back-up was put in place of a missing table.
  std::function<void()> repaired = [] {};
  // No table, no hold, no new table and no back-up after a second look:
  // the result, or nothing to look again (a table was made meanwhile).
  std::function<std::optional<TableLock>()> noTableAnywhere = [] { return std::optional<TableLock>(); };
};

// FileError (ErrNotPlainFile, naming cntrl.csv) where the name is taken by
// what is no file (a FIFO) and a back-up would be put in its place.
TableLock TakeUserTable(const TableTaker& taker, const std::string& sharedFolder);

// The main program's taker: ends the program (after switching Full
// Networking off) when no table is anywhere and the user will not leave
// sharing. FileError on any other failure of the shared folder.
TableLock TestCntrlHld(ProgramState& s, const std::string& sharedFolder);

// The back-up made whole as the table at path (cntrl.csv), unless another
// station restored one there at the same moment; false then.
bool RestoreUserTable(FileSystem& fs, const std::string& backUp, const std::string& hostName,
                      const std::string& table);
bool RestoreUserTable(ProgramState& s, const std::string& table);

std::vector<UserLine> ReadHeldUserTable(FileSystem& fs, const std::string& sharedFolder);
// cntrl.hld renamed back to cntrl.csv.
void GiveBackUserTable(FileSystem& fs, const std::string& sharedFolder);
// The new table written whole as cntrl.tmp, then into cntrl.hld, cntrl.tmp
// removed and cntrl.hld renamed to cntrl.csv: the lock is given back, on
// the disk. FileError with the old table back in the hold.
void RewriteUserTable(FileSystem& fs, const std::string& sharedFolder, const std::vector<UserLine>& users);

std::vector<UserLine> ReadHeldUserTable(ProgramState& s, const std::string& sharedFolder);
void GiveBackUserTable(ProgramState& s, const std::string& sharedFolder);
void RewriteUserTable(ProgramState& s, const std::string& sharedFolder, const std::vector<UserLine>& users);

}  // namespace kvt
