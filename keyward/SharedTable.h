#pragma once
// The user table in the shared folder, taken through the stations' lock
// (sharing/usertable/UserTableLock.h) both to read it at the start and to
// rewrite it at "Done", so that a station logging on at the same moment
// is waited for and never overwritten. Nothing is copied into the data
// folder.

#include <functional>
#include <string>
#include <vector>

#include "keyward/TableMerge.h"
#include "sharing/usertable/UserTable.h"

namespace kvt {

class FileSystem;

struct SharedTable {
  FileSystem& fs;
  std::string sharedFolder;
  std::string hostName;  // names the work file of a table made here
  // Another station holds the table: wait a moment before looking again.
  std::function<void()> waitForHolder;
};

// The table as it stands; empty when there is none anywhere. FileError
// when the shared folder fails.
std::vector<UserLine> ReadSharedTable(const SharedTable& table);

// Taken, re-read, the rows applied (MergeOnto) and rewritten whole; a
// missing table is made. FileError when it cannot be written: the table
// is then given back as it was.
MergedTable SaveSharedTable(const SharedTable& table, const UserRows& rows);

}  // namespace kvt
