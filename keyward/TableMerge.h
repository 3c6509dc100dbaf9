#pragma once
// "Done" writes the table as it stands at that moment with the
// administrator's changes applied by user ID: a password a user set at a
// station meanwhile, and a user another administrator removed or added,
// are kept. What could not be applied is told, never silently dropped.

#include <string>
#include <vector>

#include "core/usertable/UserTable.h"
#include "keyward/UserRows.h"

namespace kvt {

struct MergedTable {
  std::vector<UserLine> users;
  std::vector<std::string> notes;  // one a change that was not applied
};

MergedTable MergeOnto(const std::vector<UserLine>& now, const UserRows& rows);

}  // namespace kvt
