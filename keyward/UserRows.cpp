/*
 * Keeps the list of users being edited and the rules for changing it. OpenTab copies a row into a
 * TabEdit, the typing and choosing functions change that copy alone, and StoreTab writes it back
 * or refuses it, while AddUser and RemoveUser change the list itself. A new password's plain text
 * goes out in the result, and the row keeps only its digest.
 */
#include "keyward/UserRows.h"

#include <cstddef>
#include <utility>

#include "core/usertable/Encrypted.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

// Tab 2 shows row 0 and tab 5 row 3. Callers check the tab first, since a tab below 2 would wrap
// round to a huge index.
std::size_t RowIndex(int tab) { return static_cast<std::size_t>(tab - 2); }

// Refused, or "" when the ID may stand in row `self` (-1: a new row).
std::string IdRefusal(const UserRows& rows, const std::string& id, int self) {
  if (std::string why = UserIdRefusal(id); !why.empty()) return why;
  for (std::size_t i = 0; i < rows.rows.size(); ++i) {
    // Skipping the row itself lets a user keep the ID or change only its case, while Anna is
    // refused where another row has anna.
    if (static_cast<int>(i) != self && AsciiLower(rows.rows[i].line.userId) == AsciiLower(id)) {
      return "There is already a user " + rows.rows[i].line.userId + ".";
    }
  }
  return "";
}

void GiveOneTimePassword(TableRow& row, TabResult& result, const OneTimePasswords& passwords) {
  // The digest is made with the row's status, so the status must be set before this call.
  OneTimePassword fresh = passwords(row.line.status);
  row.line.password = std::move(fresh.digest);
  row.newPassword = true;
  result.oneTimePassword = std::move(fresh.plain);
}

}  // namespace

UserStatus StatusOfWord(std::string_view word) {
  // Three letters decide, in any case: "Editorial" reads as editor, and an unknown, shorter or
  // empty word as subscriber.
  const std::string code = AsciiLower(word.substr(0, 3));
  if (code == "pub") return UserStatus::Publisher;
  if (code == "edi") return UserStatus::Editor;
  if (code == "con") return UserStatus::Contributor;
  return UserStatus::Subscriber;
}

const char* StatusWord(UserStatus status) {
  switch (status) {
    case UserStatus::Publisher: return "publisher";
    case UserStatus::Editor: return "editor";
    case UserStatus::Contributor: return "contributor";
    case UserStatus::Subscriber: break;
  }
  return "subscriber";
}

UserRows RowsAsRead(const std::vector<UserLine>& table) {
  UserRows rows;
  // The second value, readAs, keeps the ID as the table had it, so a renamed user can still be
  // found there. Rows added later leave it empty.
  for (const UserLine& line : table) rows.rows.push_back({line, line.userId});
  return rows;
}

TabEdit OpenTab(const UserRows& rows, int tab) {
  TabEdit edit;
  if (tab < 2 || tab > rows.TabCount()) return edit;
  const UserLine& line = rows.rows[RowIndex(tab)].line;
  edit.userId = line.userId;
  edit.status = StatusOfWord(line.status);
  edit.passwordSet = line.HasPassword();
  return edit;
}

// Marks the edit as changed even when the text is the same as before, and StoreTab gives each
// changed tab a new one-time password.
void TypeUserId(TabEdit& edit, std::string text) {
  edit.userId = std::move(text);
  edit.passwordSet = false;
  edit.changed = true;
}

void ChooseStatus(TabEdit& edit, UserStatus status) {
  edit.status = status;
  edit.statusChosen = true;
  edit.passwordSet = false;
  edit.changed = true;
}

void ClearPassword(TabEdit& edit) {
  edit.passwordSet = false;
  edit.changed = true;
}

OneTimePasswords RandomOneTimePasswords() {
  return [](const std::string& status) {
    OneTimePassword p;
    p.plain = NewOneTimePassword();
    p.digest = EncryptedTemporary(p.plain, status);
    return p;
  };
}

TabResult StoreTab(UserRows& rows, int tab, const TabEdit& edit, const OneTimePasswords& passwords) {
  TabResult result;
  const std::string id = RTrim(edit.userId);
  if (tab < 2 || tab > rows.TabCount() || id.empty()) return result;
  const int index = tab - 2;
  result.userId = id;
  if (std::string why = IdRefusal(rows, id, index); !why.empty()) {
    result.kind = TabResult::Kind::Refused;
    result.refusal = std::move(why);
    return result;
  }
  TableRow& row = rows.rows[RowIndex(tab)];
  row.line.userId = id;
  // Written only when chosen: StatusOfWord reads an unknown word as subscriber, so storing an
  // untouched status could alter the word in the table.
  if (edit.statusChosen) {
    row.line.status = StatusWord(edit.status);
    row.statusChosen = true;
  }
  if (edit.changed) GiveOneTimePassword(row, result, passwords);
  result.kind = TabResult::Kind::Stored;
  return result;
}

TabResult AddUser(UserRows& rows, const TabEdit& edit, const OneTimePasswords& passwords) {
  TabResult result;
  const std::string id = RTrim(edit.userId);
  if (id.empty()) return result;
  result.userId = id;
  if (std::string why = IdRefusal(rows, id, -1); !why.empty()) {
    result.kind = TabResult::Kind::Refused;
    result.refusal = std::move(why);
    return result;
  }
  TableRow row;
  row.line = {id, kNewUserCode, kNewUserCode, StatusWord(edit.status)};
  row.statusChosen = true;
  GiveOneTimePassword(row, result, passwords);
  rows.rows.push_back(std::move(row));
  result.kind = TabResult::Kind::Stored;
  return result;
}

void RemoveUser(UserRows& rows, int tab) {
  if (tab < 2 || tab > rows.TabCount()) return;
  const auto at = rows.rows.begin() + (tab - 2);
  // Noted under the ID that was read, so a user read as anna, renamed anne and then removed is
  // still found as anna. A row added here was never in the table and needs no note. This comes
  // before the erase, which makes `at` invalid.
  if (!at->readAs.empty()) rows.removed.push_back(at->readAs);
  rows.rows.erase(at);
}

}  // namespace kvt
