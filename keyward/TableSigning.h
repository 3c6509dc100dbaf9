#pragma once
// What "Done" signs (core/usertable/TableSeal.h). A line is signed when
// the administrator set it here (its one-time password made here, under
// the status and user ID shown here), when the seal as it stands signs it
// already, or, for a table never signed, as the window showed it. A line
// another computer added or raised is never signed by a "Done" that did
// not touch it: the administrator is told at the start instead.

#include <string>
#include <vector>

#include "core/usertable/TableSeal.h"
#include "keyward/UserRows.h"

namespace kvt {

struct SealPlan {
  std::vector<SealedLine> lines;
  std::vector<std::string> unsigned_;  // user IDs left unsigned
};

SealPlan SealForSave(const std::vector<UserLine>& users, const UserRows& rows, const TableSeal& current);

// The seal written before the table: what it signs now and what the new
// table needs, so a station between the two writes, or after a cut,
// finds every line of the old table or the new one signed.
std::vector<SealedLine> SealDuringSave(const SealPlan& plan, const TableSeal& current);

// What the administrator is told at the start ("" when all is signed).
std::string SealNotice(const std::vector<UserLine>& users, const TableSeal& seal);

}  // namespace kvt
