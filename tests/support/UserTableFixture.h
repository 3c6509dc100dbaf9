#pragma once
// Stations working on one user table: each its own program state (its own
// program folder, data folder and clock) over one shared folder, taking
// every box alike: notices and messages are recorded and answered OK, a
// question by the answer set for a part of its prompt.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/settings/SharingFile.h"
#include "core/usertable/Encrypted.h"
#include "core/usertable/TableSeal.h"
#include "core/usertable/UserTable.h"
#include "platform/fs/TextFile.h"
#include "platform/sign/ProgramSignature.h"
#include "tests/support/TestState.h"
#include "tests/support/LookAgain.h"

namespace kvt::test {

// The shared folder of a one-station test, on its own drive c:.
inline constexpr const char* kLocalShare = "c:\\share\\";
inline constexpr const char* kWaitNotice = "A network file is being held by another user, please wait one moment";
// Cheap digests: what the tests check is the table, not the cost.
inline constexpr PasswordHashCost kCheapDigest{1, 64};

// A table line; password "" leaves it not set (the code in field 3).
inline std::string UserRow(const std::string& id, const std::string& code, const std::string& password,
                           const std::string& status) {
  return UserTableLine({id, code, password.empty() ? code : Encrypted(password, status, kCheapDigest), status});
}

// The tests' key pair for the table's seal, made once a run.
inline const SigningKeys& TestTableKeys() {
  static const SigningKeys keys = MakeSigningKeys();
  return keys;
}

// The seal lines KVTKeyward would sign for a table it set whole: every
// line, each first password it awaits pending.
inline std::vector<SealedLine> SealOfLines(const std::vector<UserLine>& users) {
  std::vector<SealedLine> lines;
  for (const UserLine& u : users) lines.push_back({u.userId, u.status, PendingMark(u)});
  return lines;
}

// users.key beside the station's programs.
inline void InstallTableKey(ProgramState& s) { WriteAll(s.fs, s.BasePath() + kTableKeyFile, TestTableKeys().publicKey); }

// users.key beside the station's programs and the shared table signed
// as it stands.
inline void SignUserTable(ProgramState& s, const std::string& share) {
  InstallTableKey(s);
  const auto users = ParseUserTable(ReadLines(s.fs, WithBackslash(share) + kUserTableFile));
  WriteTableSeal(s.fs, share, SealOfLines(users), {1, "2021-09-15 08:00:00"}, TestTableKeys().secretKey);
}

struct TableStation {
  explicit TableStation(const std::string& share, const std::string& host = "OFFICEPC") {
    s().core.sharing.SetSharedFolder(share);
    LookAgainAsTheFolderLists(s(), share);
    s().core.sharing.HostName = host;
    t.host().SetMessageResponder([this](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      told.push_back(q.prompt);
      if (q.prompt == kWaitNotice && onNotice) onNotice();
      for (const auto& [part, answer] : answers) {
        if (q.prompt.find(part) != std::string::npos) return answer;
      }
      if (q.buttons != ui::MsgButtons::OK) return std::nullopt;
      return ui::MsgResult::OK;
    });
  }
  ProgramState& s() { return t.s(); }
  int Notices() const {
    int n = 0;
    for (const std::string& text : told) n += text == kWaitNotice;
    return n;
  }
  bool Told(const std::string& part) const {
    for (const std::string& text : told) {
      if (text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  TestState t;
  std::vector<std::string> told;
  std::map<std::string, ui::MsgResult> answers;
  std::function<void()> onNotice;
};

}  // namespace kvt::test
