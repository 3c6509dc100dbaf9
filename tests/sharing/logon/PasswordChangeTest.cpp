// The password change: the rules for a new password, the old one asked
// masked and checked, exactly the user of the typed ID changed, a wrong
// old password reported to the Publisher, and a change made at one
// station taken by the next log-on at another.

#include <gtest/gtest.h>

#include "sharing/logon/LogOn.h"
#include "sharing/logon/PasswordChange.h"
#include "tests/support/UserTableFixture.h"
#include "tests/support/SharingStations.h"

namespace kvt::test {
namespace {


// Each test gets a new fixture from gtest, so a password changed in one test is not carried into
// the next. Users() and Change() both work on the one station held in st.
class PasswordChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    st.s().fs.MkDir("c:\\share");
    // Tests pick users by row position: 0 is Ann, 1 is Bob, 2 is bb. Only Ann starts with a
    // password, so only her change leads to the question for the old one. Keep the order when
    // adding rows.
    WriteLines(st.s().fs, std::string(kLocalShare) + kUserTableFile,
               {UserRow("Ann", "an12", "tulips", "editor"), UserRow("Bob", "bb", "", "subscriber"),
                UserRow("bb", "zz", "", "staff")});
    SignUserTable(st.s(), kLocalShare);
  }
  // The table is read from the share again at each call, so expectations see what was stored. Keep
  // a copy to compare before and after.
  std::vector<UserLine> Users() { return ParseUserTable(st.t.Lines(std::string(kLocalShare) + kUserTableFile)); }
  // Subscriber is passed for every user, yet the tests check the new password under the role in
  // the user's row, such as editor for Ann.
  PasswordChangeEnd Change(const std::string& name, const std::string& password, const std::string& repeat) {
    return ChangePassword(st.s(), {name, password, repeat, StationRole::Subscriber});
  }
  TableStation st{kLocalShare};
};

// The leading space in " abcd" does not count: five characters are typed, four remain, and the
// answer is TooShort. "abcdE" differs from "abcde" by case alone and is still Different. The
// Changed case has to stay last, because the refused ones are compared with the table as it was
// before the loop.
TEST_F(PasswordChangeTest, ANewPasswordNeedsFiveCharactersTypedTwiceAlike) {
  const struct {
    const char* password;
    const char* repeat;
    PasswordChangeEnd end;
  } cases[] = {
      {"abcd", "abcd", PasswordChangeEnd::TooShort},
      {" abcd", " abcd", PasswordChangeEnd::TooShort},
      {"abcde", "abcdE", PasswordChangeEnd::Different},
      {"abcde", "abcde", PasswordChangeEnd::Changed},
  };
  const std::vector<UserLine> before = Users();
  for (const auto& c : cases) {
    EXPECT_EQ(Change("Bob", c.password, c.repeat), c.end) << c.password;
    if (c.end != PasswordChangeEnd::Changed) {
      EXPECT_EQ(UserTableLines(Users()), UserTableLines(before)) << c.password;
    }
  }
  EXPECT_EQ(CheckEncrypted(Users()[1].password, "abcde", "subscriber"), PasswordCheck::Match);
}

TEST_F(PasswordChangeTest, AFirstPasswordChangesOnlyTheLineOfThatUserID) {
  // "bb" is Bob's code and another user's ID: the ID is the one changed.
  EXPECT_EQ(Change("BB", "lilies", "lilies"), PasswordChangeEnd::Changed);
  const std::vector<UserLine> users = Users();
  // A user without a password has the code in the password field, so Bob's reads "bb" although his
  // row was made with an empty password.
  EXPECT_EQ(users[1].password, "bb") << "Bob is still without a password";
  EXPECT_EQ(CheckEncrypted(users[2].password, "lilies", "staff"), PasswordCheck::Match);
  EXPECT_TRUE(st.t.host().Inputs().empty()) << "no old password to ask";
  EXPECT_EQ(st.t.Lines("sharing.txt"), (std::vector<std::string>{"subscribe", "c:\\share\\"}));
  // Only the table and its seal match the pattern, so the rewrite has left no work file of that
  // name beside them.
  EXPECT_EQ(st.s().fs.List(std::string(kLocalShare) + "cntrl.*"), (std::vector<std::string>{kUserTableFile, kTableSealFile}));
}

TEST_F(PasswordChangeTest, TheOldPasswordIsAskedMaskedAndMustBeRight) {
  st.t.host().AnswerInput("tulips", "Enter your old password now");
  EXPECT_EQ(Change("Ann", "roses1", "roses1"), PasswordChangeEnd::Changed);
  // An ASSERT, since the next lines index the first input.
  ASSERT_EQ(st.t.host().Inputs().size(), 1u);
  EXPECT_TRUE(st.t.host().Inputs()[0].request.masked);
  EXPECT_EQ(st.t.host().Inputs()[0].request.title, "Verify Old Password");
  EXPECT_EQ(CheckEncrypted(Users()[0].password, "roses1", "editor"), PasswordCheck::Match);

  const std::string kept = Users()[0].password;
  // The same answer that was right above is wrong now: the password became "roses1" in the first
  // half of the test.
  st.t.host().AnswerInput("tulips", "Enter your old password now");
  EXPECT_EQ(Change("Ann", "daisy1", "daisy1"), PasswordChangeEnd::OldWrong);
  EXPECT_EQ(Users()[0].password, kept);
  EXPECT_TRUE(st.Told("The old password is not correct."));
  EXPECT_NE(st.t.Read("c:\\share\\Ann.req").find("Failed attempt to change password"), std::string::npos);
  EXPECT_EQ(st.t.Lines("sharing.txt").front(), "subscribe") << "the window returns to its log-on state either way";
}

TEST_F(PasswordChangeTest, ACodeIsNoUserForAPasswordChange) {
  // Raw lines are compared here, not parsed users, so a change to any part of the table would
  // show.
  const std::vector<std::string> before = st.t.Lines(std::string(kLocalShare) + kUserTableFile);
  // "an12" is Ann's code. This refusal is caught through EndReason and not compared with a
  // PasswordChangeEnd value, and it comes before any old password is asked.
  EXPECT_TRUE(EndReason([&] { Change("an12", "roses1", "roses1"); }));
  EXPECT_TRUE(st.Told("Unknown user. Password not changed."));
  EXPECT_EQ(st.t.Lines(std::string(kLocalShare) + kUserTableFile), before);
  EXPECT_TRUE(st.t.host().Inputs().empty());
}

// A password changed at the front station: the back station's next
// log-on takes the new one and refuses the old.
void AChangeIsSeenByTheOtherStation(const SharedFolder& share) {
  TableStation front(share.front, "FRONT-PC"), back(share.back, "BACK-PC");
  WriteLines(front.s().fs, share.front + kUserTableFile, {UserRow("Ann", "an12", "tulips", "editor")});
  SignUserTable(front.s(), share.front);
  // Both stations sign before the change, each by its own path to the folder, so the back
  // station's log-ons meet a table the front station has rewritten since.
  SignUserTable(back.s(), share.back);
  front.t.host().AnswerInput("tulips", "Enter your old password now");
  ASSERT_EQ(ChangePassword(front.s(), {"Ann", "roses1", "roses1", StationRole::Editor}), PasswordChangeEnd::Changed);
  LogOnEntry entry;
  entry.typedName = "Ann";
  entry.password = "tulips";
  // One entry serves both log-ons and only its password differs, so the changed password alone
  // accounts for Refused and then Done.
  EXPECT_EQ(LogOn(back.s(), entry).end, LogOnEnd::Refused);
  entry.password = "roses1";
  EXPECT_EQ(LogOn(back.s(), entry).end, LogOnEnd::Done);
  EXPECT_EQ(back.s().core.sharing.NetUserID, "Ann");
}

TEST(PasswordChangeStations, OverALocalFolder) { AChangeIsSeenByTheOtherStation(SharedFolder::Local()); }

TEST(PasswordChangeStations, OverTheNetworkShare) {
  // The macro supplies the folder variable used in the next line.
  KVT_PRIVATE_SHARE_OR_SKIP(folder);
  AChangeIsSeenByTheOtherStation(SharedFolder::OnShare(folder));
}

}  // namespace
}  // namespace kvt::test
