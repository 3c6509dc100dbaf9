// The tab semantics of the administrator's working copy: opening a tab
// changes nothing; an ID typed, a status chosen or a password cleared and
// then stored gives a one-time password (digest marked temporary, never
// field 3 = field 2); refused and duplicate user IDs change nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/usertable/Encrypted.h"
#include "keyward/UserRows.h"
#include "platform/sign/PasswordHash.h"

namespace kvt::test {
namespace {

// Given when a digest is made but not when it is checked, so CheckEncrypted has to work from the
// stored digest without being told this cost.
constexpr PasswordHashCost kCheap{1, 8};

// Real digests at a test cost; the plain passwords are counted so a test
// sees how many were given.
struct CountedPasswords {
  // Counts the calls and also numbers the plain passwords, so two users in one test do not get the
  // same one.
  int given = 0;
  // The returned function holds a pointer to this object, which must therefore outlive it. The
  // first call gives "otp1" with a temporary digest made for the status passed in; a later check
  // needs the same status to match.
  OneTimePasswords Maker() {
    return [this](const std::string& status) {
      ++given;
      const std::string plain = "otp" + std::to_string(given);
      return OneTimePassword{plain, EncryptedTemporary(plain, status, kCheap)};
    };
  }
};

// Tab 1 is the form for a new user, so tab n shows row n - 2: ann is on tab 2, bob on 3 and carl
// on 4. The digests of ann and carl are placeholders that are compared as text. Bob has no
// password, since his third field equals his code, and carl's status "staff" is not a known one.
const std::vector<UserLine> kTable = {
    {"ann", "A1", "$a2id$set-for-ann", "publisher"},
    {"bob", "B2", "B2", "editor"},
    {"carl", "C3", "$a2id$set-for-carl", "staff"},
};

// Follows one tab from OpenTab through an edit to StoreTab, then looks at the row. Choosing the
// status that is already set counts as an edit and gives a new password, whereas opening and
// leaving the tab does not.
TEST(UserRows, LeavingATabStoresWhatItsEditsMeant) {
  const struct {
    const char* what;
    int tab;
    std::function<void(TabEdit&)> edit;
    UserLine stored;  // password "" = a new one-time password, else as it stands
  } cases[] = {
      {"opened and left: nothing changes", 2, [](TabEdit&) {}, {"ann", "A1", "$a2id$set-for-ann", "publisher"}},
      {"an unknown status word stays as read", 4, [](TabEdit&) {}, {"carl", "C3", "$a2id$set-for-carl", "staff"}},
      {"no password stays no password when nothing changed", 3, [](TabEdit&) {}, {"bob", "B2", "B2", "editor"}},
      {"status chosen", 2, [](TabEdit& e) { ChooseStatus(e, UserStatus::Subscriber); }, {"ann", "A1", "", "subscriber"}},
      {"the same status chosen again", 2, [](TabEdit& e) { ChooseStatus(e, UserStatus::Publisher); },
       {"ann", "A1", "", "publisher"}},
      {"ID typed", 2, [](TabEdit& e) { TypeUserId(e, "anne"); }, {"anne", "A1", "", "publisher"}},
      {"ID typed with trailing blanks", 3, [](TabEdit& e) { TypeUserId(e, "bobby  "); }, {"bobby", "B2", "", "editor"}},
      {"password cleared", 4, [](TabEdit& e) { ClearPassword(e); }, {"carl", "C3", "", "staff"}},
      {"unknown status made a known one", 4, [](TabEdit& e) { ChooseStatus(e, UserStatus::Contributor); },
       {"carl", "C3", "", "contributor"}},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh copy of the table, so an edit in one case cannot reach the
    // next.
    UserRows rows = RowsAsRead(kTable);
    CountedPasswords otp;
    TabEdit edit = OpenTab(rows, c.tab);
    c.edit(edit);
    const TabResult result = StoreTab(rows, c.tab, edit, otp.Maker());
    ASSERT_EQ(result.kind, TabResult::Kind::Stored) << c.what;
    // The row behind the tab: tab 4 gives rows[2], carl.
    const TableRow& row = rows.rows[static_cast<std::size_t>(c.tab - 2)];
    EXPECT_EQ(row.line.userId, c.stored.userId) << c.what;
    EXPECT_EQ(row.line.code, c.stored.code) << c.what;
    EXPECT_EQ(row.line.status, c.stored.status) << c.what;
    // The ID read at the start must survive a rename: after "anne" is typed, readAs is still
    // "ann". The merge at the end finds the user's line in the table by it.
    EXPECT_EQ(row.readAs, kTable[static_cast<std::size_t>(c.tab - 2)].userId) << c.what;
    // An empty password in the expected line is a marker and not a value to compare. It asks for a
    // new password to be handed back in plain, the row to be flagged and the stored digest to be
    // marked temporary.
    if (c.stored.password.empty()) {
      ASSERT_TRUE(result.oneTimePassword) << c.what;
      EXPECT_TRUE(row.newPassword) << c.what;
      EXPECT_TRUE(IsTemporaryPasswordHash(row.line.password)) << c.what;
      // A password field equal to the code field would read as no password set.
      EXPECT_NE(row.line.password, row.line.code) << c.what;
      // The digest is made for the status the row is stored with.
      EXPECT_EQ(CheckEncrypted(row.line.password, *result.oneTimePassword, row.line.status), PasswordCheck::Match)
          << c.what;
    } else {
      // No new password may appear here. Bob's case matters most: his "B2" has to stay "B2", or a
      // user without a password would get one merely because his tab was opened.
      EXPECT_FALSE(result.oneTimePassword) << c.what;
      EXPECT_FALSE(row.newPassword) << c.what;
      EXPECT_EQ(row.line.password, c.stored.password) << c.what;
    }
  }
}

// Carl's "staff" is shown as Subscriber because the window has no choice for it, while the row
// keeps the word. The shown status must therefore not be written back unless it was chosen.
TEST(UserRows, OpeningATabShowsTheRowAndItsPasswordState) {
  const UserRows rows = RowsAsRead(kTable);
  const struct {
    int tab;
    std::string userId;
    UserStatus status;
    bool passwordSet;
  } cases[] = {
      {1, "", UserStatus::Subscriber, false},
      {2, "ann", UserStatus::Publisher, true},
      {3, "bob", UserStatus::Editor, false},
      {4, "carl", UserStatus::Subscriber, true},
  };
  for (const auto& c : cases) {
    const TabEdit edit = OpenTab(rows, c.tab);
    EXPECT_EQ(edit.userId, c.userId) << c.tab;
    EXPECT_EQ(edit.status, c.status) << c.tab;
    EXPECT_EQ(edit.passwordSet, c.passwordSet) << c.tab;
    // A tab that counted as changed on opening would be stored on leaving, giving ann a new
    // password and carl the status subscriber.
    EXPECT_FALSE(edit.changed) << c.tab;
  }
}

// Adding goes through tab 1, whose edit belongs to no row until AddUser appends one.
TEST(UserRows, AddedUsersGetACodeOfNoOneAndAOneTimePassword) {
  UserRows rows = RowsAsRead(kTable);
  CountedPasswords otp;
  TabEdit edit = OpenTab(rows, 1);
  TypeUserId(edit, "dora");
  ChooseStatus(edit, UserStatus::Contributor);
  const TabResult result = AddUser(rows, edit, otp.Maker());
  ASSERT_EQ(result.kind, TabResult::Kind::Stored);
  ASSERT_EQ(rows.rows.size(), 4u);
  const TableRow& row = rows.rows.back();
  EXPECT_EQ(row.line.userId, "dora");
  EXPECT_EQ(row.line.code, kNewUserCode);
  EXPECT_EQ(row.line.status, "contributor");
  // An empty readAs marks a user who was not in the table when it was read, so the merge adds the
  // line instead of looking for one to change.
  EXPECT_TRUE(row.readAs.empty());
  ASSERT_TRUE(result.oneTimePassword);
  EXPECT_EQ(CheckEncrypted(row.line.password, *result.oneTimePassword, "contributor"), PasswordCheck::Match);
  // The code is a fixed value given to new users, so it must not work as the password.
  EXPECT_EQ(CheckEncrypted(row.line.password, kNewUserCode, "contributor"), PasswordCheck::NoMatch);
  EXPECT_TRUE(IsTemporaryPasswordHash(row.line.password));
}

// Each ID is tried twice, once for a new user and once as a new name for ann, and both must give
// the same kind of result. Blanks at the end are dropped elsewhere in these tests, but a leading
// blank is refused. CON is refused too; it is a reserved device name on Windows.
TEST(UserRows, RefusedAndBlankUserIdsChangeNothing) {
  const struct {
    const char* typed;
    TabResult::Kind kind;
  } cases[] = {
      {"", TabResult::Kind::Nothing},
      {"   ", TabResult::Kind::Nothing},
      {"a,b", TabResult::Kind::Refused},
      {"say \"hi\"", TabResult::Kind::Refused},
      {"two\r\nlines", TabResult::Kind::Refused},
      {"who?", TabResult::Kind::Refused},
      {"x.y", TabResult::Kind::Refused},
      {" lead", TabResult::Kind::Refused},
      {"CON", TabResult::Kind::Refused},
      {"a-name-much-longer-than-twenty", TabResult::Kind::Refused},
      {"BOB", TabResult::Kind::Refused},  // another user's ID, any case
      {"Dora_2", TabResult::Kind::Stored},
  };
  for (const auto& c : cases) {
    UserRows added = RowsAsRead(kTable);
    CountedPasswords otp;
    TabEdit edit = OpenTab(added, 1);
    TypeUserId(edit, c.typed);
    const TabResult add = AddUser(added, edit, otp.Maker());
    EXPECT_EQ(add.kind, c.kind) << "add " << c.typed;
    // Three rows at the start, so "Dora_2" makes four and each other ID leaves three.
    EXPECT_EQ(added.rows.size(), kTable.size() + (c.kind == TabResult::Kind::Stored ? 1 : 0)) << c.typed;
    if (c.kind == TabResult::Kind::Refused) {
      EXPECT_FALSE(add.refusal.empty()) << c.typed;
    }

    UserRows renamed = RowsAsRead(kTable);
    TabEdit onAnn = OpenTab(renamed, 2);
    TypeUserId(onAnn, c.typed);
    const TabResult store = StoreTab(renamed, 2, onAnn, otp.Maker());
    EXPECT_EQ(store.kind, c.kind) << "rename " << c.typed;
    // Nothing and Refused must both leave ann's ID and her digest alone; a blank ID field does not
    // clear the name.
    if (c.kind != TabResult::Kind::Stored) {
      EXPECT_EQ(renamed.rows[0].line.userId, "ann") << c.typed;
      EXPECT_EQ(renamed.rows[0].line.password, kTable[0].password) << c.typed;
    }
  }
}

TEST(UserRows, ARowKeepsItsOwnIdInAnotherCaseAndRemovalRemembersWhatWasRead) {
  UserRows rows = RowsAsRead(kTable);
  CountedPasswords otp;
  TabEdit edit = OpenTab(rows, 2);
  // The duplicate check ignores case but must skip the row being edited, so "Ann" is accepted for
  // ann while "BOB" would be refused.
  TypeUserId(edit, "Ann");
  EXPECT_EQ(StoreTab(rows, 2, edit, otp.Maker()).kind, TabResult::Kind::Stored);
  EXPECT_EQ(rows.rows[0].line.userId, "Ann");

  // Tab 3 is bob. His row is taken out and carl moves up from index 2 to 1, so tab numbers held
  // from before a removal no longer fit.
  RemoveUser(rows, 3);
  ASSERT_EQ(rows.rows.size(), 2u);
  EXPECT_EQ(rows.rows[1].line.userId, "carl");
  EXPECT_EQ(rows.removed, std::vector<std::string>{"bob"});
  // A user added here and removed again leaves nothing to remove.
  TabEdit fresh = OpenTab(rows, 1);
  TypeUserId(fresh, "eve");
  AddUser(rows, fresh, otp.Maker());
  // The count is also the number of the last tab: with ann, carl and eve it is 4, which is eve's.
  // Her readAs is empty, so nothing joins the removed list and the merge is not asked to delete a
  // user the table never had.
  RemoveUser(rows, rows.TabCount());
  EXPECT_EQ(rows.removed, std::vector<std::string>{"bob"});
  EXPECT_EQ(rows.rows.size(), 2u);
}

}  // namespace
}  // namespace kvt::test
