#pragma once
// The user table in the shared folder, taken through the stations' lock
// (core/usertable/UserTableLock.h) both to read it at the start and to
// rewrite it at "Done", so that a station logging on at the same moment
// is waited for and never overwritten. Nothing is copied into the data
// folder. The table's seal (keyward/TableSigning.h) is read and written
// only while the table is held.

#include <functional>
#include <string>
#include <vector>

#include "core/usertable/TableSeal.h"
#include "core/usertable/UserTable.h"
#include "keyward/TableMerge.h"

namespace kvt {

class FileSystem;

struct SharedTable {
  FileSystem& fs;
  std::string sharedFolder;
  std::string hostName;  // names the work file of a table made here
  // Another station holds the table: wait a moment before looking again.
  std::function<void()> waitForHolder;
  std::string signingKey;  // the secret key
  std::string signedOn;    // SealDateText of the clock
  // This computer's users.ver (core/usertable/SealNumber.h): the number
  // signed next is above it; "" for none.
  std::string seenFile;
};

struct SharedTableRead {
  std::vector<UserLine> users;
  TableSeal seal;
};

// The table and its seal as they stand; no users when there is no table
// anywhere. FileError when the shared folder fails.
SharedTableRead ReadSharedTable(const SharedTable& table);

// Taken, re-read, the rows applied (MergeOnto), signed and rewritten
// whole; a missing table is made. The seal is written first signing the
// old lines and the new, then the table, then, the table taken again, the
// seal of the new lines alone: every cut leaves the old or the new table
// signed. Each write of the seal takes the next number (NextSealNumber of
// the seal as it stands then), so a table put back from before is older. FileError when it cannot be written: the table is then given
// back as it was.
MergedTable SaveSharedTable(const SharedTable& table, const UserRows& rows);

}  // namespace kvt
