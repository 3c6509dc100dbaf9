/*
 * Applies the administrator's edits to a freshly read table, finding users by ID and not by
 * position, and notes the edits and additions it could not apply. Removals go first, then changes
 * to rows that were read, then new rows, so a new row can take an ID that a removal or a rename
 * has just freed.
 */
#include "keyward/TableMerge.h"

#include <cstddef>
#include <optional>

#include "platform/text/ByteText.h"

namespace kvt {

MergedTable MergeOnto(const std::vector<UserLine>& now, const UserRows& rows) {
  MergedTable merged{now, {}};
  std::vector<UserLine>& users = merged.users;
  for (const std::string& gone : rows.removed) {
    // A user who is already gone needs no note, as the table is then as wanted.
    if (const std::optional<std::size_t> at = FindUserLine(users, gone)) users.erase(users.begin() + static_cast<std::ptrdiff_t>(*at));
  }
  for (const TableRow& row : rows.rows) {
    if (row.readAs.empty()) continue;
    const std::optional<std::size_t> at = FindUserLine(users, row.readAs);
    if (!at) {
      merged.notes.push_back(row.readAs + " was removed at another computer meanwhile; the changes to " + row.readAs +
                             " were not saved.");
      continue;
    }
    UserLine& line = users[*at];
    if (AsciiLower(row.line.userId) != AsciiLower(row.readAs)) {
      const std::optional<std::size_t> taken = FindUserLine(users, row.line.userId);
      if (taken && *taken != *at) {
        merged.notes.push_back(row.line.userId + " was added at another computer meanwhile; the changes to " +
                               row.readAs + " were not saved.");
        continue;
      }
    }
    line.userId = row.line.userId;
    // Status and password are copied only where the row's flags say so; otherwise the value in
    // `now` stands, even if it changed after the rows were read.
    if (row.statusChosen) line.status = row.line.status;
    if (row.newPassword) line.password = row.line.password;
  }
  for (const TableRow& row : rows.rows) {
    if (!row.readAs.empty()) continue;
    if (FindUserLine(users, row.line.userId)) {
      merged.notes.push_back(row.line.userId + " was added at another computer meanwhile; it was not added twice.");
      continue;
    }
    users.push_back(row.line);
  }
  return merged;
}

}  // namespace kvt
