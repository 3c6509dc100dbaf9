#pragma once
// The administrator's working copy of the user table and what each tab of
// the window does to it. Row n of the window is rows[n - 2]; tab 1 is "New
// User". A row remembers the user ID it was read under, so that "Done"
// applies only what was changed here onto the table as it stands then.
//
// A user ID or status changed here, a password cleared, and every user
// added here get a random one-time password: the table holds its digest
// marked temporary, and the administrator is shown it once. A field 3
// equal to field 2 ("no password") would let anyone who knows the user ID
// claim the account at the log-on.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/usertable/UserTable.h"

namespace kvt {

enum class UserStatus { Publisher, Editor, Contributor, Subscriber };

// By the first three letters, any case; anything else is Subscriber.
UserStatus StatusOfWord(std::string_view word);
const char* StatusWord(UserStatus status);

// The code of a user added here: the table's shared "no code yet".
inline constexpr const char* kNewUserCode = "xxxx";

struct TableRow {
  UserLine line;
  std::string readAs;          // the user ID read at the start; "" for a user added here
  bool statusChosen = false;   // the status was chosen here
  bool newPassword = false;    // line.password is a one-time password set here
};

struct UserRows {
  std::vector<TableRow> rows;
  std::vector<std::string> removed;  // readAs of the rows removed here
  int TabCount() const { return static_cast<int>(rows.size()) + 1; }
};

UserRows RowsAsRead(const std::vector<UserLine>& table);

// What the window shows on the selected tab.
struct TabEdit {
  std::string userId;
  UserStatus status = UserStatus::Subscriber;
  bool passwordSet = false;  // "is set" selected (and enabled)
  bool statusChosen = false;
  bool changed = false;  // ID typed, status chosen or password cleared
};

// Tab 1 is the empty New User tab; opening a tab changes nothing.
TabEdit OpenTab(const UserRows& rows, int tab);
// Typing the user ID, choosing a status, choosing "clear password": each
// takes the password away (a one-time password on "OK").
void TypeUserId(TabEdit& edit, std::string text);
void ChooseStatus(TabEdit& edit, UserStatus status);
void ClearPassword(TabEdit& edit);

struct OneTimePassword {
  std::string plain, digest;
};
// Given the status word the digest is made for.
using OneTimePasswords = std::function<OneTimePassword(const std::string& status)>;
OneTimePasswords RandomOneTimePasswords();

struct TabResult {
  enum class Kind { Nothing, Stored, Refused } kind = Kind::Nothing;
  std::string refusal;
  std::string userId;
  std::optional<std::string> oneTimePassword;  // to be shown once
};

// "OK" on a user's tab (tab 1: nothing); a blank ID does nothing.
TabResult StoreTab(UserRows& rows, int tab, const TabEdit& edit, const OneTimePasswords& passwords);
// "Add User" from the New User tab; a blank ID does nothing.
TabResult AddUser(UserRows& rows, const TabEdit& edit, const OneTimePasswords& passwords);
void RemoveUser(UserRows& rows, int tab);

}  // namespace kvt
