#pragma once
// TestCntrlHld: every reader and writer of the user table first takes it
// by renaming cntrl.csv to cntrl.hld, and gives it back by renaming it
// again. Of two stations renaming at once one wins; the other finds the
// file gone (53) or the hold already there (58) and waits as for a held
// table. A hold seen five times is broken. A missing table is repaired
// from the program folder's back-up KvtNet, and absence is concluded only
// after a second look (a network folder lists another station's rename
// late). The table is rewritten as cntrl.tmp, made whole first, so a
// station stopped at any moment leaves the old or the new table.

#include <chrono>
#include <string>
#include <vector>

#include "sharing/usertable/UserTable.h"

namespace kvt {

struct ProgramState;

// Longer than a network folder caches its listing: the wait before a
// second look at a table not found.
inline constexpr auto kTableLookAgainAfter = std::chrono::milliseconds(1200);

enum class TableLock {
  Held,         // cntrl.hld is ours: give it back
  LeftSharing,  // no table anywhere; the station left sharing: read nothing
};

// Ends the program (after switching Full Networking off) when no table is
// anywhere and the user will not leave sharing. FileError on any other
// failure of the shared folder.
TableLock TestCntrlHld(ProgramState& s, const std::string& sharedFolder);

// The back-up KvtNet made whole as the table at path (cntrl.csv), unless
// another station restored one there at the same moment; false then.
bool RestoreUserTable(ProgramState& s, const std::string& table);

std::vector<UserLine> ReadHeldUserTable(ProgramState& s, const std::string& sharedFolder);
// cntrl.hld renamed back to cntrl.csv.
void GiveBackUserTable(ProgramState& s, const std::string& sharedFolder);
// The new table written whole as cntrl.tmp, the hold removed, cntrl.tmp
// renamed to cntrl.csv: the lock is given back.
void RewriteUserTable(ProgramState& s, const std::string& sharedFolder, const std::vector<UserLine>& users);

}  // namespace kvt
